// PublicidadPropia: shows one of the game's own panels (a promotion) every few minutes, or
// once.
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
};

} // namespace greenrow
