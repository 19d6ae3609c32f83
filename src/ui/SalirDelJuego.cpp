// SalirDelJuego: the back key read by its presses, not while held, so the press that opens
// the question does not close it again in the next frame.
#include "ui/SalirDelJuego.hpp"

#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"

namespace greenrow {

void SalirDelJuego::Salir() {
    if (Lifecycle* app = services().lifecycle)
        app->requestQuit();
}

void SalirDelJuego::Quedarse() {
    if (SceneObject* ventana = Ventana.get())
        ventana->setActive(false);
}

void SalirDelJuego::onFrame() {
    const bool held = services().input->keyHeld(Key::Escape);
    const bool pressed = held && !backHeld_;
    backHeld_ = held;
    SceneObject* ventana = Ventana.get();
    if (ventana == nullptr)
        return;
    const bool other = others_.open(scene(), ventana);
    if (pressed) {
        if (ventana->activeSelf())
            ventana->setActive(false);
        else if (!other && !otherOpenBefore_)
            ventana->setActive(true);
    }
    otherOpenBefore_ = other;
}

} // namespace greenrow
