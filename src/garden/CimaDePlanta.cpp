// CimaDePlanta: the marker's height from the live plant's shown picture.
#include "garden/CimaDePlanta.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"
#include "garden/MacetasControl.hpp"
#include "garden/Planta.hpp"

namespace greenrow {

void CimaDePlanta::onFrame() {
    SceneObject* marca = Marca.get();
    const MacetasControl* panel = Panel.get();
    if (marca == nullptr || panel == nullptr)
        return;
    float share = 0.0f; // an empty pot: the soil
    if (const Planta* p = panel->livePlant()) {
        const SceneObject* shown[] = {p->Fase1.get(), p->Fase2.get(), p->Fase3.get(),
                                      p->Fase4.get(), p->MuertaImg.get()};
        // Before its first frame a plant shows its first phase.
        share = Cimas[0];
        for (std::size_t i = 0; i < 5; ++i)
            if (shown[i] != nullptr && shown[i]->activeSelf())
                share = Cimas[i];
    }
    glm::vec3 at = marca->transform().localPosition();
    at.y = Suelo + AltoPlanta * share + Margen;
    marca->transform().setLocalPosition(at);
}

} // namespace greenrow
