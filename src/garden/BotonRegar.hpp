// BotonRegar: keeps the watering button honest. It is pressable only while a watering would
// act (a living plant with its ripe visual, past the wait after the last watering), and the
// wait shows as a short fill on the button. It runs after the plants each frame, and the
// care panel asks it again after every change it makes, so the button always shows the state
// a press would meet.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class Button;
class MacetasControl;
class Scrollbar;

class BotonRegar : public Component {
public:
    // A watering makes the next one wait this long (the plant's watering timer starts here).
    static constexpr float kEspera = 2.0f;

    Ref<MacetasControl> Panel;
    Ref<Button> Boton;
    Ref<Scrollbar> Espera; // fills up over the wait; hidden when there is none

    void Actualizar();

protected:
    void onFrame() override;
};

} // namespace greenrow
