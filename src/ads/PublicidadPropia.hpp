// PublicidadPropia: shows one of the game's own panels (a promotion) every few minutes, or
// once. A showing that falls due while a customer offers to buy or a modal window is open
// waits until both are gone.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <cstdint>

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
    bool somethingInTheWay();
    bool lookedUp() const;

    // What the last look found, and the scene's structure it looked in: a bubble or a window
    // shows or goes only by a change of it, so a held-back showing does not search again.
    bool inTheWay_ = false;
    std::uint64_t lookedAt_ = 0;
};

} // namespace greenrow
