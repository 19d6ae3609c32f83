// FontLibrary: SDL2_ttf and fontconfig loaded while the game starts instead of before it.
// Linked in, they and the shaping and font libraries they bring cost every start about 4 ms
// before the first line of the game runs; loaded by the font lookup's thread, that happens
// while the window opens. Without them the text cannot be drawn, and the game says why.
// The browser build links SDL2_ttf in (nothing loads there at run time) and has no
// fontconfig: its font comes with the game.
#pragma once

#include <SDL_ttf.h>
#include <string>
#if !defined(__EMSCRIPTEN__)
#include <fontconfig/fontconfig.h>
#endif

namespace greenrow {

class FontLibrary {
public:
    // Loaded on the first call, from any thread; the functions are null when they cannot
    // be had, with error() saying why.
    static const FontLibrary& get();

    bool loaded() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontHinting) SetFontHinting = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
    decltype(&TTF_FontHeight) FontHeight = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&TTF_SizeUTF8) SizeUTF8 = nullptr;

#if !defined(__EMSCRIPTEN__)
    decltype(&FcInit) FontconfigInit = nullptr;
    decltype(&FcPatternCreate) PatternCreate = nullptr;
    decltype(&FcPatternAddString) PatternAddString = nullptr;
    decltype(&FcPatternAddInteger) PatternAddInteger = nullptr;
    decltype(&FcConfigSubstitute) ConfigSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) DefaultSubstitute = nullptr;
    decltype(&FcFontMatch) FontMatch = nullptr;
    decltype(&FcPatternDestroy) PatternDestroy = nullptr;
    decltype(&FcPatternGetString) PatternGetString = nullptr;
    decltype(&FcPatternGetInteger) PatternGetInteger = nullptr;
#endif

private:
    FontLibrary();
    std::string error_;
};

} // namespace greenrow
