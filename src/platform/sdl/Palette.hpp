// Palette: the game's one set of interface colours, soft and bright: mint and leaf greens,
// warm creams, coral accents and soft green-brown shadows.
#pragma once

#include "engine/Colour.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstdint>

namespace greenrow::palette {

constexpr SDL_Color rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return SDL_Color{r, g, b, a};
}

inline constexpr SDL_Color kSkyTop = rgba(214, 244, 226);
inline constexpr SDL_Color kSkyBottom = rgba(252, 244, 222);
inline constexpr SDL_Color kMint = rgba(168, 230, 193);
inline constexpr SDL_Color kMintDeep = rgba(120, 206, 160);
// Deep enough that a white caption on a button reads 4.5:1, also one shrunk to fit.
inline constexpr SDL_Color kLeaf = rgba(40, 124, 52);
inline constexpr SDL_Color kLeafLight = rgba(136, 214, 120);
inline constexpr SDL_Color kLeafDark = rgba(60, 146, 76);
inline constexpr SDL_Color kCream = rgba(255, 248, 230);
inline constexpr SDL_Color kCreamDeep = rgba(243, 226, 192);
inline constexpr SDL_Color kCreamEdge = rgba(222, 200, 160);
inline constexpr SDL_Color kCoral = rgba(255, 128, 108);
inline constexpr SDL_Color kCoralDark = rgba(222, 92, 76);
inline constexpr SDL_Color kInk = rgba(64, 78, 62);
inline constexpr SDL_Color kInkSoft = rgba(120, 130, 112);
inline constexpr SDL_Color kShadow = rgba(46, 74, 46, 70);
inline constexpr SDL_Color kTrack = rgba(64, 96, 70, 60);
inline constexpr SDL_Color kDisabled = rgba(206, 202, 190);
inline constexpr SDL_Color kDisabledDark = rgba(170, 166, 154);
// A caption on a button that cannot be pressed: dark on its grey face, still readable.
inline constexpr SDL_Color kDisabledInk = rgba(76, 80, 70);
inline constexpr SDL_Color kWhite = rgba(255, 255, 255);
inline constexpr SDL_Color kPlaceholder = rgba(255, 0, 200);

inline std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

inline SDL_Color fromColour(const Colour& c) {
    return SDL_Color{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

inline SDL_Color withAlpha(SDL_Color c, float alphaScale) {
    c.a = toByte(static_cast<float>(c.a) / 255.0f * alphaScale);
    return c;
}

// Both colours multiplied channel by channel (a tint on a tint).
inline SDL_Color multiply(SDL_Color a, SDL_Color b) {
    auto m = [](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>((static_cast<int>(x) * static_cast<int>(y) + 127) / 255);
    };
    return SDL_Color{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// t = 0 gives a, t = 1 gives b.
inline SDL_Color mix(SDL_Color a, SDL_Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto l = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(
            static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
    };
    return SDL_Color{l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

inline SDL_Color lighter(SDL_Color c, float t) {
    return mix(c, SDL_Color{255, 255, 255, c.a}, t);
}

inline SDL_Color darker(SDL_Color c, float t) {
    return mix(c, SDL_Color{0, 0, 0, c.a}, t);
}

// How light a colour looks (0 dark .. 1 light), to pick a text shadow that reads on it.
inline float lightness(SDL_Color c) {
    return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f;
}

} // namespace greenrow::palette
