// AvisoCompra: each frame, whether any watched customer's bubble is up.
#include "shop/AvisoCompra.hpp"

#include "engine/Animator.hpp"
#include "engine/SceneObject.hpp"
#include "shop/Comprador.hpp"

#include <algorithm>

namespace greenrow {

void AvisoCompra::Seguir(Comprador& comprador) {
    compradores_.emplace_back(comprador);
}

void AvisoCompra::onFrame() {
    // Customers destroy themselves when they leave.
    std::erase_if(compradores_, [](const Ref<Comprador>& c) { return !c; });
    const bool antes = oferta_;
    oferta_ = std::any_of(compradores_.begin(), compradores_.end(), [](const Ref<Comprador>& c) {
        return c->ExibidorOfrecido() != nullptr;
    });
    if (SceneObject* badge = Insignia.get(); badge != nullptr && badge->activeSelf() != oferta_)
        badge->setActive(oferta_);
    if (Animator* a = Anim.get(); a != nullptr && oferta_ != antes)
        a->setBool("Alerta", oferta_);
}

} // namespace greenrow
