// AccionCliente: the new-customer alert. It goes on at every arrival, drives the reactions
// configured on its events while on, and goes off when the scene's control says so.
#pragma once

#include "engine/Component.hpp"
#include "engine/ConfiguredEvent.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class Animator;

class AccionCliente : public Component {
public:
    bool ClienteNuevo = false;
    ConfiguredEvent EventUnaVez;   // each time the alert goes on, an arrival while on included
    ConfiguredEvent EventCostante; // every frame while on
    ConfiguredEvent EventSalir;    // when it goes off
    Ref<Animator> Anim;

    void ActivarAviso();
    void DesactivarAviso();
    // Called by animation events: the animator's "Alerta".
    void AnimationEvent(bool boolAnim);

protected:
    void onFrame() override;
};

} // namespace greenrow
