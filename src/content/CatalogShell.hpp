// The shell's part of the catalogue: help texts, tutorial sizes, privacy window, gift codes.
#pragma once

#include "content/LocalText.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace greenrow {

// The first-start tutorial has this many pages at least and at most.
inline constexpr std::size_t kFewestTutorialSteps = 3;
inline constexpr std::size_t kMostTutorialSteps = 8;
// A help title fits the help window's title line: at most this many characters.
inline constexpr std::size_t kLongestHelpTitle = 24;

// The help of one element with a help button, found by the scene builder through its id.
struct HelpEntry {
    std::string id;  // lower-case letters and '_', unique
    LocalText title; // titleEsp / TitleIngles
    LocalText text;  // HelpEspañol / HelpIngles
};

// The privacy window's texts and the address its link opens.
struct Privacy {
    LocalText title;
    LocalText text;
    std::string link; // https:// with a host
};

// A gift code and what redeeming it gives. The code is stored as a key once used, so it is
// never one of the game's own keys.
struct GiftCode {
    std::string code;        // compared exactly, as typed
    std::int32_t money = 0;  // 0 or more
    std::int32_t leaves = 0; // 0 or more; money or leaves above 0
};

} // namespace greenrow
