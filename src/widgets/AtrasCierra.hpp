// AtrasCierra: the back key (a phone's back button) closes a panel that slides in and out by
// an animator's boolean, as it closes the game's windows. A press, not a hold; not while a
// modal window is open, nor in the frame after one was (the press that closed it is not also
// this panel's).
#pragma once

#include "engine/Animator.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "widgets/VentanaModal.hpp"

#include <string>

namespace greenrow {

class AtrasCierra : public Component {
public:
    Ref<Animator> Anim;
    // The boolean that is true while the panel is open.
    std::string Parametro = "Abierto";

protected:
    void onFrame() override;

private:
    bool backHeld_ = false;
    bool modalBefore_ = false;
    ModalesAbiertos modales_;
};

} // namespace greenrow
