// BotonRegar: the watering button's state and its wait, from the selected pot's plant.
#include "garden/BotonRegar.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "garden/MacetasControl.hpp"
#include "garden/Planta.hpp"

namespace greenrow {

void BotonRegar::onFrame() {
    Actualizar();
}

void BotonRegar::Actualizar() {
    const MacetasControl* panel = Panel.get();
    const bool puede = panel != nullptr && panel->puedeRegar();
    if (Button* boton = Boton.get())
        boton->setInteractable(puede);
    Scrollbar* espera = Espera.get();
    if (espera == nullptr)
        return;
    // Only a living plant waits; a withered or missing one is simply not waterable.
    const Planta* P = panel != nullptr ? panel->livePlant() : nullptr;
    const bool esperando = P != nullptr && !P->Muerta && P->Fase4 && P->Tiempo >= 0.0f;
    espera->object().setActive(esperando);
    if (esperando)
        espera->setSize(1.0f - P->Tiempo / kEspera);
}

} // namespace greenrow
