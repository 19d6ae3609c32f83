// DestelloCompra: a purchase's sound and burst, the burst ending by its own timer.
#include "ui/DestelloCompra.hpp"

#include "engine/Animator.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "state/Keys.hpp"

namespace greenrow {

void DestelloCompra::Mostrar() {
    if (Animator* anim = Anim.get()) {
        // Down and up again, so a quick second purchase pops again.
        anim->setBool(kParam, false);
        anim->setBool(kParam, true);
    }
    restante_ = Duracion;
    if (SceneObject* efecct = scene().findWithTag(tags::kEfecct))
        if (AudioSource* source = efecct->getComponent<AudioSource>()) {
            source->setClip(Sonido);
            source->play();
        }
}

void DestelloCompra::onFrame() {
    if (restante_ < 0.0f)
        return;
    restante_ -= frameTime();
    if (restante_ < 0.0f)
        if (Animator* anim = Anim.get())
            anim->setBool(kParam, false);
}

} // namespace greenrow
