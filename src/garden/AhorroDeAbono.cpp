// AhorroDeAbono: the saving of the chosen fertiliser, in the stored language.
#include "garden/AhorroDeAbono.hpp"

#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "garden/AllPlants.hpp"
#include "garden/ControlMacetas.hpp"
#include "garden/DateMacetas.hpp"
#include "garden/HoraDelDia.hpp"
#include "garden/Planta.hpp"
#include "state/Keys.hpp"

#include <cstdint>

namespace greenrow {

// Each frame the label's text is rebuilt from the slider, the row's selected pot and the plant
// templates. The pot gives a plant id, the id a template, and the fertiliser rule run on that
// template's growth time gives the saving in seconds.
void AhorroDeAbono::onFrame() {
    TextLabel* label = Texto.get();
    const Slider* slider = Porcentaje.get();
    const ControlMacetas* fila = Fila.get();
    if (label == nullptr || slider == nullptr || fila == nullptr)
        return;
    // A negative Pos becomes a huge index here, so the size test rejects it too.
    const auto pos = static_cast<std::size_t>(fila->Pos);
    const DateMacetas* pot = pos < fila->Macetas.size() ? fila->Macetas[pos].get() : nullptr;
    const SceneObject* lista = scene().findWithTag(tags::kListaDePlantas);
    const AllPlants* plantas = lista != nullptr ? lista->getComponent<AllPlants>() : nullptr;
    // The pot keeps the kind of its last plant when emptied: the likely next one.
    const std::int32_t id = pot != nullptr ? pot->Date.IdPlant : 0;
    const Planta* kind = plantas != nullptr ? plantas->templatePlanta(id) : nullptr;
    if (kind == nullptr) {
        label->setText("");
        return;
    }
    // Local copies: the rule rewrites its arguments, while the full time is still needed below.
    std::int32_t min = kind->Min_Crecer;
    std::int32_t seg = kind->Seg_Crecer;
    Planta::CrecimientoConAbono(min, seg, slider->value());
    // Widened before multiplying so many minutes cannot overflow; 2 min 30 s gives 150.
    const std::int64_t full = std::int64_t{kind->Min_Crecer} * 60 + kind->Seg_Crecer;
    const std::int64_t cut = std::int64_t{min} * 60 + seg;
    const bool es = services().store->getString(keys::kIdioma) == "es";
    // A negative id found no template and has already returned, so this cast cannot wrap.
    const auto n = static_cast<std::size_t>(id);
    const std::string name = n < Nombres.size() ? (es ? Nombres[n].es : Nombres[n].en) : "";
    label->setText((es ? "Ahorra " : "Saves ") + duracion(full - cut) + (es ? " en " : " on ") +
                   name);
}

} // namespace greenrow
