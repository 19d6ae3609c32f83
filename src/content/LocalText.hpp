#pragma once

#include <string>

namespace greenrow {

// A text in both of the game's languages.
struct LocalText {
    std::string es;
    std::string en;
};

} // namespace greenrow
