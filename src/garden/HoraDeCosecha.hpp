// HoraDeCosecha: beside the care panel's seconds to ripe, the clock time the selected pot's
// plant will be ripe ("ready 16:42", "lista 16:42"); empty while nothing is growing.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class MacetasControl;
class TextLabel;

class HoraDeCosecha : public Component {
public:
    Ref<MacetasControl> Panel; // configured: the care panel whose pot it follows
    Ref<TextLabel> Texto;      // configured

protected:
    void onFrame() override;
};

} // namespace greenrow
