// AhorroDeAbono: in the fertiliser menu, the growth time the chosen percentage saves on the
// kind last grown in the selected pot ("Saves 48 min on Bonsai"), by the planting's own
// fertiliser rule.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <string>
#include <vector>

namespace greenrow {

class ControlMacetas;
class Slider;
class TextLabel;

class AhorroDeAbono : public Component {
public:
    struct Nombre {
        std::string es;
        std::string en;
    };
    Ref<Slider> Porcentaje;      // configured: the menu's slider
    Ref<TextLabel> Texto;        // configured
    Ref<ControlMacetas> Fila;    // configured: the row whose selected pot is fertilised
    std::vector<Nombre> Nombres; // configured: plant names by plant id

protected:
    void onFrame() override;
};

} // namespace greenrow
