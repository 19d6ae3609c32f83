// ImageLibrary: SDL2_image loaded the first time a picture must be rasterised or a
// screenshot written, instead of when the game starts. A second start draws from the raster
// cache and needs none of it, and linked in, it and the image codecs it brings cost every
// start about 2 ms before the first line of the game runs. Without the library, art draws
// as the placeholder and screenshots fail, each saying why.
#pragma once

#include <SDL_image.h>
#include <string>

namespace greenrow {

class ImageLibrary {
public:
    // Loaded on the first call, from any thread; the functions are null when it cannot be,
    // with error() saying why.
    static const ImageLibrary& get();

    const std::string& error() const { return error_; }

    decltype(&IMG_LoadSVG_RW) LoadSVG_RW = nullptr;
    decltype(&IMG_Load_RW) Load_RW = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
    decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
#endif

private:
    ImageLibrary();
    std::string error_;
};

} // namespace greenrow
