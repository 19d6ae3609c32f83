// ImageLibrary: the image library found by its usual names and its functions looked up.
#include "platform/sdl/ImageLibrary.hpp"

#include <SDL.h>
#include <type_traits>

namespace greenrow {

const ImageLibrary& ImageLibrary::get() {
    static const ImageLibrary library;
    return library;
}

ImageLibrary::ImageLibrary() {
    // The names the library goes by on the systems SDL2 runs on, the versioned one first.
    constexpr const char* kNames[] = {"libSDL2_image-2.0.so.0", "libSDL2_image-2.0.so",
                                      "libSDL2_image.so", "libSDL2_image-2.0.0.dylib",
                                      "SDL2_image.dll"};
    void* handle = nullptr;
    for (const char* name : kNames)
        if ((handle = SDL_LoadObject(name)) != nullptr)
            break;
    if (handle == nullptr) {
        error_ = std::string("SDL2_image cannot be loaded: ") + SDL_GetError();
        return;
    }
    // Left loaded: nothing is gained by unloading it before the process ends.
    bool complete = true;
    auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            SDL_LoadFunction(handle, name));
        if (function == nullptr && complete) {
            complete = false;
            error_ = std::string("SDL2_image has no ") + name;
        }
    };
    find(LoadSVG_RW, "IMG_LoadSVG_RW");
    find(Load_RW, "IMG_Load_RW");
    find(SavePNG, "IMG_SavePNG");
#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
    find(LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW");
#endif
    if (complete)
        return;
    LoadSVG_RW = nullptr;
    Load_RW = nullptr;
    SavePNG = nullptr;
#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
    LoadSizedSVG_RW = nullptr;
#endif
}

} // namespace greenrow
