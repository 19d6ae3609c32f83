// AjustesDeMovimiento: the stored choice, or none, handed to the scene's Motion.
#include "ui/AjustesDeMovimiento.hpp"

#include "engine/Services.hpp"
#include "engine/ui/Image.hpp"

namespace greenrow {

void AjustesDeMovimiento::CambiarMovimiento() {
    // The new value comes from what is in force, not from the stored key, so a first press with
    // nothing stored still switches away from the current state.
    services().store->setInt(key_.name(), reducedMotion(services()) ? 0 : 1);
    apply();
}

void AjustesDeMovimiento::apply() {
    const SaveStore& store = *services().store;
    Motion* motion = services().motion;
    // An absent key goes over as no choice, distinct from a stored 0.
    if (motion != nullptr)
        motion->setChoice(store.hasKey(key_) ? std::optional<bool>(store.getInt(key_) != 0)
                                             : std::nullopt);
    if (Image* image = Imagen.get())
        image->setSprite(reducedMotion(services()) ? Encendido : Apagado);
}

} // namespace greenrow
