// AccionesSeecionActiva: fires configured events each time its object is shown and every
// frame.
#pragma once

#include "engine/Component.hpp"
#include "engine/ConfiguredEvent.hpp"

namespace greenrow {

class AccionesSeecionActiva : public Component {
public:
    ConfiguredEvent OnEnableEvent;
    ConfiguredEvent UpdateEvent;

protected:
    // The first showing is the creation step; later ones are activations.
    void onCreate() override { OnEnableEvent.invoke(); }
    void onActivated() override { OnEnableEvent.invoke(); }
    void onFrame() override { UpdateEvent.invoke(); }
};

} // namespace greenrow
