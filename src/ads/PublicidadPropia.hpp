// PublicidadPropia: shows one of the game's own panels (a promotion) every few minutes, or
// once. A showing that falls due while a customer offers to buy or a modal window is open
// waits until both are gone.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class SceneObject;

class PublicidadPropia : public Component {
public:
    Ref<SceneObject> ObjectShow;
    float TiempoDeMuestreo = 5.0f; // minutes
    float TiempoDe = 0.0f;         // seconds to the next showing
    bool UnaSolaVez = false;

protected:
    void onCreate() override;
    void onFrame() override;

private:
    bool somethingInTheWay() const;
};

} // namespace greenrow
