// ColorOferta: the offer's pot picture tinted like the next pot.
#include "garden/ColorOferta.hpp"

#include "engine/SaveStore.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Image.hpp"
#include "garden/ControlMacetas.hpp"
#include "garden/DateMacetas.hpp"
#include "state/Keys.hpp"

#include <cstdint>

namespace greenrow {

void ColorOferta::onFrame() {
    const ControlMacetas* fila = Fila.get();
    Image* imagen = Imagen.get();
    if (fila == nullptr || imagen == nullptr)
        return;
    // The pot the offer sells, as its price does: pots count from 0, so the number owned is
    // the next one's id.
    const std::int64_t next = services().store->getInt(keys::kNumeroMacetas);
    if (next < 0 || next >= static_cast<std::int64_t>(fila->Macetas.size()))
        return;
    if (const DateMacetas* pot = fila->Macetas[static_cast<std::size_t>(next)].get()) {
        const Colour c = pot->DefaultColor;
        imagen->setColour({c.r, c.g, c.b, 1.0f});
    }
}

} // namespace greenrow
