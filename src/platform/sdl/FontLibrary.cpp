// FontLibrary: the two libraries found by their usual names and their functions looked up.
#include "platform/sdl/FontLibrary.hpp"

#include <SDL.h>
#include <initializer_list>
#include <type_traits>

namespace greenrow {

const FontLibrary& FontLibrary::get() {
    static const FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    // The names each goes by on the systems SDL2 runs on, the versioned one first.
    auto open = [&](std::initializer_list<const char*> names) -> void* {
        for (const char* name : names)
            if (void* handle = SDL_LoadObject(name))
                return handle;
        if (error_.empty())
            error_ = std::string(*names.begin()) + " cannot be loaded: " + SDL_GetError();
        return nullptr;
    };
    // Left loaded: nothing is gained by unloading them before the process ends.
    void* ttf = open({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf-2.0.so", "libSDL2_ttf.so",
                      "libSDL2_ttf-2.0.0.dylib", "SDL2_ttf.dll"});
    void* fc = open(
        {"libfontconfig.so.1", "libfontconfig.so", "libfontconfig.1.dylib", "libfontconfig-1.dll"});
    if (ttf == nullptr || fc == nullptr)
        return;
    auto find = [&](void* handle, auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            SDL_LoadFunction(handle, name));
        if (function == nullptr && error_.empty())
            error_ = std::string("no ") + name + " in the font libraries";
    };
    find(ttf, Init, "TTF_Init");
    find(ttf, Quit, "TTF_Quit");
    find(ttf, OpenFont, "TTF_OpenFont");
    find(ttf, CloseFont, "TTF_CloseFont");
    find(ttf, SetFontHinting, "TTF_SetFontHinting");
    find(ttf, RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
    find(ttf, FontHeight, "TTF_FontHeight");
    find(ttf, FontLineSkip, "TTF_FontLineSkip");
    find(ttf, SizeUTF8, "TTF_SizeUTF8");
    find(fc, FontconfigInit, "FcInit");
    find(fc, PatternCreate, "FcPatternCreate");
    find(fc, PatternAddString, "FcPatternAddString");
    find(fc, PatternAddInteger, "FcPatternAddInteger");
    find(fc, ConfigSubstitute, "FcConfigSubstitute");
    find(fc, DefaultSubstitute, "FcDefaultSubstitute");
    find(fc, FontMatch, "FcFontMatch");
    find(fc, PatternDestroy, "FcPatternDestroy");
    find(fc, PatternGetString, "FcPatternGetString");
    find(fc, PatternGetInteger, "FcPatternGetInteger");
}

} // namespace greenrow
