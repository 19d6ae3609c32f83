// MarcaLugar: one mark per choice, following the choice in use.
#include "ui/MarcaLugar.hpp"

#include "engine/SceneObject.hpp"

namespace greenrow {

void MarcaLugar::onFrame() {
    const std::int32_t elegida = Elegida ? Elegida() : -1;
    for (std::size_t i = 0; i < Marcas.size(); ++i)
        if (SceneObject* mark = Marcas[i].get()) {
            const bool shown = elegida == static_cast<std::int32_t>(i);
            if (mark->activeSelf() != shown)
                mark->setActive(shown);
        }
}

} // namespace greenrow
