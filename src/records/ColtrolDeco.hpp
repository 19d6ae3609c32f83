// ColtrolDeco: the decoration controller shared by the decoration shop's entries: which pot
// decoration place is being edited, and whether the player is in the shop (entries act on
// stands) or in the planting area (entries act on pots).
#pragma once

#include "engine/Component.hpp"

#include <cstdint>

namespace greenrow {

class ColtrolDeco : public Component {
public:
    // The pot place being edited, 1 or 2; the shop panel also writes its stand index here.
    std::int32_t DecoEdit = 1;
    // True while in the shop; written by location switching.
    bool Exibidores = false;

    void SetEdition(std::int32_t i) { DecoEdit = i; }

    // A pot place is chosen: DecoEdit names place 1 or 2, not a stand index left by the panel.
    bool placeChosen() const { return DecoEdit == 1 || DecoEdit == 2; }
};

} // namespace greenrow
