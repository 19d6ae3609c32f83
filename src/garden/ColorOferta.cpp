// ColorOferta: the offer's pot picture tinted like the next pot.
#include "garden/ColorOferta.hpp"

#include "engine/ui/Image.hpp"
#include "garden/ControlMacetas.hpp"
#include "garden/DateMacetas.hpp"

#include <cstdint>

namespace greenrow {

void ColorOferta::onFrame() {
    const ControlMacetas* fila = Fila.get();
    Image* imagen = Imagen.get();
    if (fila == nullptr || imagen == nullptr)
        return;
    // The offer stands over the pot it sells: the selected one.
    const std::int64_t next = fila->Pos;
    if (next < 0 || next >= static_cast<std::int64_t>(fila->Macetas.size()))
        return;
    if (const DateMacetas* pot = fila->Macetas[static_cast<std::size_t>(next)].get()) {
        const Colour c = pot->DefaultColor;
        imagen->setColour({c.r, c.g, c.b, 1.0f});
    }
}

} // namespace greenrow
