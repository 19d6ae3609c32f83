// FontLibrary: the two libraries found by their usual names and their functions looked up.
#include "platform/sdl/FontLibrary.hpp"

#if !defined(__EMSCRIPTEN__)
#include "platform/sdl/SharedLibrary.hpp"
#endif

namespace greenrow {

// One shared table of SDL2_ttf and fontconfig function pointers is built on the first call, and
// C++ makes threads that race to it wait for that one construction. The browser build takes the
// addresses of linked-in functions; the other build opens both libraries and looks each function
// up by name. Every step there is handed the same error string, and that string being empty is
// what loaded() reports.
const FontLibrary& FontLibrary::get() {
    static const FontLibrary library;
    return library;
}

#if defined(__EMSCRIPTEN__)

// Nothing here can fail or write error_, so loaded() holds as soon as this returns.
FontLibrary::FontLibrary() {
    Init = &TTF_Init;
    Quit = &TTF_Quit;
    OpenFont = &TTF_OpenFont;
    CloseFont = &TTF_CloseFont;
    SetFontHinting = &TTF_SetFontHinting;
    RenderUTF8_Blended = &TTF_RenderUTF8_Blended;
    FontHeight = &TTF_FontHeight;
    FontLineSkip = &TTF_FontLineSkip;
    SizeUTF8 = &TTF_SizeUTF8;
}

#else

FontLibrary::FontLibrary() {
    using shared_library::find;
    void* ttf = shared_library::open({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf-2.0.so",
                                      "libSDL2_ttf.so", "libSDL2_ttf-2.0.0.dylib", "SDL2_ttf.dll"},
                                     error_);
    void* fc = shared_library::open(
        {"libfontconfig.so.1", "libfontconfig.so", "libfontconfig.1.dylib", "libfontconfig-1.dll"},
        error_);
    // Both libraries were tried before this test, so either failure can be recorded. With one of
    // them absent no lookup is made, and the pointers keep their null defaults.
    if (ttf == nullptr || fc == nullptr)
        return;
    find(ttf, Init, "TTF_Init", error_);
    find(ttf, Quit, "TTF_Quit", error_);
    find(ttf, OpenFont, "TTF_OpenFont", error_);
    find(ttf, CloseFont, "TTF_CloseFont", error_);
    find(ttf, SetFontHinting, "TTF_SetFontHinting", error_);
    find(ttf, RenderUTF8_Blended, "TTF_RenderUTF8_Blended", error_);
    find(ttf, FontHeight, "TTF_FontHeight", error_);
    find(ttf, FontLineSkip, "TTF_FontLineSkip", error_);
    find(ttf, SizeUTF8, "TTF_SizeUTF8", error_);
    find(fc, FontconfigInit, "FcInit", error_);
    find(fc, PatternCreate, "FcPatternCreate", error_);
    find(fc, PatternAddString, "FcPatternAddString", error_);
    find(fc, PatternAddInteger, "FcPatternAddInteger", error_);
    find(fc, ConfigSubstitute, "FcConfigSubstitute", error_);
    find(fc, DefaultSubstitute, "FcDefaultSubstitute", error_);
    find(fc, FontMatch, "FcFontMatch", error_);
    find(fc, PatternDestroy, "FcPatternDestroy", error_);
    find(fc, PatternGetString, "FcPatternGetString", error_);
    find(fc, PatternGetInteger, "FcPatternGetInteger", error_);
}

#endif

} // namespace greenrow
