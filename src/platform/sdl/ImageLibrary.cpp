// ImageLibrary: the image library found by its usual names and its functions looked up.
#include "platform/sdl/ImageLibrary.hpp"

#if !defined(__EMSCRIPTEN__)
#include "platform/sdl/SharedLibrary.hpp"
#endif

namespace greenrow {

const ImageLibrary& ImageLibrary::get() {
    static const ImageLibrary library;
    return library;
}

#if defined(__EMSCRIPTEN__)

// Linked in: the browser build loads nothing at run time.
ImageLibrary::ImageLibrary() {
    LoadSVG_RW = &IMG_LoadSVG_RW;
    Load_RW = &IMG_Load_RW;
    SavePNG = &IMG_SavePNG;
    LoadSizedSVG_RW = &IMG_LoadSizedSVG_RW;
}

#else

ImageLibrary::ImageLibrary() {
    using shared_library::find;
    void* handle =
        shared_library::open({"libSDL2_image-2.0.so.0", "libSDL2_image-2.0.so", "libSDL2_image.so",
                              "libSDL2_image-2.0.0.dylib", "SDL2_image.dll"},
                             error_);
    if (handle == nullptr)
        return;
    find(handle, LoadSVG_RW, "IMG_LoadSVG_RW", error_);
    find(handle, Load_RW, "IMG_Load_RW", error_);
    find(handle, SavePNG, "IMG_SavePNG", error_);
#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
    find(handle, LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW", error_);
#endif
    if (error_.empty())
        return;
    // Some missing: none is used.
    LoadSVG_RW = nullptr;
    Load_RW = nullptr;
    SavePNG = nullptr;
#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
    LoadSizedSVG_RW = nullptr;
#endif
}

#endif

} // namespace greenrow
