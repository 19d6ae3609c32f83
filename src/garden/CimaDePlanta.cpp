// CimaDePlanta: the marker's height from the live plant's shown picture.
#include "garden/CimaDePlanta.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"
#include "garden/MacetasControl.hpp"
#include "garden/Planta.hpp"

namespace greenrow {

float CimaDePlanta::Altura(const Planta* p, float suelo, float altoPlanta,
                           const std::array<float, 5>& cimas) {
    if (p == nullptr)
        return suelo;
    const SceneObject* shown[] = {p->Fase1.get(), p->Fase2.get(), p->Fase3.get(), p->Fase4.get(),
                                  p->MuertaImg.get()};
    // Before its first frame a plant shows its first phase.
    float share = cimas[0];
    for (std::size_t i = 0; i < 5; ++i)
        if (shown[i] != nullptr && shown[i]->activeSelf())
            share = cimas[i];
    return suelo + altoPlanta * share;
}

void CimaDePlanta::onFrame() {
    SceneObject* marca = Marca.get();
    const MacetasControl* panel = Panel.get();
    if (marca == nullptr || panel == nullptr)
        return;
    glm::vec3 at = marca->transform().localPosition();
    at.y = Altura(panel->livePlant(), Suelo, AltoPlanta, Cimas) + Margen;
    marca->transform().setLocalPosition(at);
}

} // namespace greenrow
