// MarcaLugar: one mark per decoration place, following DecoEdit.
#include "ui/MarcaLugar.hpp"

#include "decor/ColtrolDeco.hpp"
#include "engine/SceneObject.hpp"

namespace greenrow {

void MarcaLugar::onFrame() {
    const ColtrolDeco* control = Control.get();
    for (std::size_t i = 0; i < Marcas.size(); ++i)
        if (SceneObject* mark = Marcas[i].get()) {
            // Places count from 1, marks from 0: DecoEdit 2 shows Marcas[1] and hides Marcas[0].
            // Any value but 1 or 2, or no controller, hides both.
            const bool shown =
                control != nullptr && control->DecoEdit == static_cast<std::int32_t>(i) + 1;
            if (mark->activeSelf() != shown)
                mark->setActive(shown);
        }
}

} // namespace greenrow
