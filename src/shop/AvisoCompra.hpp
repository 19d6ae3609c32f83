// AvisoCompra: a customer offering to buy is announced where the player may not see it. A
// badge of its own (not the new-customer one) shows while some customer's purchase bubble is
// up and goes with the last bubble. It only reads the customers; it changes no key.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <vector>

namespace greenrow {

class Animator;
class Comprador;
class SceneObject;

class AvisoCompra : public Component {
public:
    Ref<SceneObject> Insignia; // the badge, shown while a bubble is up
    Ref<Animator> Anim;        // its "Alerta" pulses while it shows

    // Watches this customer's bubble for as long as the customer lives.
    void Seguir(Comprador& comprador);

protected:
    void onFrame() override;

private:
    std::vector<Ref<Comprador>> compradores_;
    bool oferta_ = false;
};

} // namespace greenrow
