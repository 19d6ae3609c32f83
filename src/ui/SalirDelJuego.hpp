// SalirDelJuego: quitting the game. `Salir` asks the app to end it the way closing its
// window does (the closing saves, the store flushed, then exit). With a confirmation window
// (the title's), a press of the back key while no other window is open asks first; No, or
// another press of the back key, closes the question.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "widgets/VentanaModal.hpp"

namespace greenrow {

class SceneObject;

class SalirDelJuego : public Component {
public:
    // The question "Quit the game?"; none: the back key does not quit here.
    Ref<SceneObject> Ventana;

    void Salir();
    void Quedarse();

protected:
    void onFrame() override;

private:
    bool backHeld_ = false;
    // A window open in the previous frame: the press that closed it (its own back-key
    // handling may run first) is not also a question.
    bool otherOpenBefore_ = false;
    ModalesAbiertos others_;
};

} // namespace greenrow
