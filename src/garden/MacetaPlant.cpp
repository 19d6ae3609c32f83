// MacetaPlant: finding the pot's plant, and keeping it hung under the attachment point.
#include "garden/MacetaPlant.hpp"

#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "garden/Planta.hpp"

namespace greenrow {

namespace {

// Hidden plants count too: a plant under an inactive branch of the pot is still in the pot.
Planta* plantUnder(const SceneObject& holder) {
    return holder.findInChildren<Planta>(true);
}

} // namespace

Planta* MacetaPlant::livePlant() const {
    if (Planta* p = PlantaInterna.get())
        return p;
    return plantUnder(object());
}

void MacetaPlant::onCreate() {
    if (Planta* p = plantUnder(object()))
        PlantaInterna = p;
}

void MacetaPlant::onFrame() {
    if (PlantaInterna) {
        HayPlanta = true;
        return;
    }
    HayPlanta = false;
    // Nothing was found under the pot and nothing in the scene has changed since.
    if (scene().structureVersion() == searchedAt_)
        return;
    searchedAt_ = scene().structureVersion();
    if (Planta* p = plantUnder(object())) {
        PlantaInterna = p;
        if (SceneObject* pos = PosPlanta.get()) {
            p->object().setParent(pos, false);
            p->object().transform().setLocalPosition(glm::vec3(0.0f));
        }
    }
}

} // namespace greenrow
