/*
 * Closes the panel by clearing its animator's boolean, comparing the key and the modal state with
 * those of the last frame, which each frame stores.
 */
#include "widgets/AtrasCierra.hpp"

#include "engine/Services.hpp"

namespace greenrow {

void AtrasCierra::onFrame() {
    const bool held = services().input->keyHeld(Key::Escape);
    const bool pressed = held && !backHeld_;
    backHeld_ = held;
    const bool modal = modales_.open(scene());
    Animator* anim = Anim.get();
    if (pressed && !modal && !modalBefore_ && anim != nullptr && anim->getBool(Parametro))
        anim->setBool(Parametro, false);
    modalBefore_ = modal;
}

} // namespace greenrow
