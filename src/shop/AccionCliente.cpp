// AccionCliente: switching the alert and its per-frame event.
#include "shop/AccionCliente.hpp"

#include "engine/Animator.hpp"

namespace greenrow {

void AccionCliente::ActivarAviso() {
    // Set first, so a reaction calling DesactivarAviso leaves the alert off.
    ClienteNuevo = true;
    EventUnaVez.invoke();
}

void AccionCliente::DesactivarAviso() {
    ClienteNuevo = false;
    // Fires even when the alert was already off.
    EventSalir.invoke();
}

void AccionCliente::AnimationEvent(bool boolAnim) {
    // Without an animator, the call does nothing.
    if (Animator* a = Anim.get())
        a->setBool("Alerta", boolAnim);
}

void AccionCliente::onFrame() {
    if (ClienteNuevo)
        EventCostante.invoke();
}

} // namespace greenrow
