// CartelOferta: the sign on the pot whose id is the number owned, priced as the row prices it.
#include "garden/CartelOferta.hpp"

#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Text3D.hpp"
#include "garden/ControlMacetas.hpp"
#include "state/Keys.hpp"

namespace greenrow {

void CartelOferta::onFrame() {
    const ControlMacetas* fila = Fila.get();
    if (fila == nullptr)
        return;
    // The stored count, not the row's copy: a purchase moves the sign in the next frame.
    const std::int32_t n = services().store->getInt(numeroKey_);
    const std::int32_t precio = fila->priceFor(n);
    if (n == ofrecida_ && precio == precio_)
        return;
    ofrecida_ = n;
    precio_ = precio;
    for (std::size_t i = 0; i < Carteles.size(); ++i) {
        const bool ofrecida = static_cast<std::int64_t>(i) == std::int64_t{n};
        if (SceneObject* o = Carteles[i].Objeto.get())
            o->setActive(ofrecida);
        if (Text3D* t = Carteles[i].Precio.get(); t != nullptr && ofrecida)
            t->setText(text::formatInt(precio));
    }
}

} // namespace greenrow
