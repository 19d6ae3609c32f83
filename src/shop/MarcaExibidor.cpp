// MarcaExibidor: the marker follows the panel's selected stand while the panel is open.
#include "shop/MarcaExibidor.hpp"

#include "engine/Animator.hpp"
#include "engine/SceneObject.hpp"
#include "shop/Exibidor.hpp"
#include "shop/InfoTiendaGui.hpp"

namespace greenrow {

// Decides anew each frame whether the marker shows, which takes a selected stand, an active panel
// and its "Abierto" flag, and hides it as soon as one of these fails.
void MarcaExibidor::onFrame() {
    SceneObject* marca = Marca.get();
    if (marca == nullptr)
        return;
    const InfoTiendaGui* panel = Panel.get();
    const Exibidor* stand = panel != nullptr ? panel->selectedStand() : nullptr;
    const Animator* anim = panel != nullptr ? panel->Anim.get() : nullptr;
    const bool open = stand != nullptr && panel->object().activeInHierarchy() && anim != nullptr &&
                      anim->getBool("Abierto");
    // Moved before it is activated, so the marker does not appear at the previous stand first.
    if (open)
        marca->transform().setPosition(stand->transform().position() +
                                       glm::vec3(0.0f, Altura, 0.0f));
    if (marca->activeSelf() != open)
        marca->setActive(open);
}

} // namespace greenrow
