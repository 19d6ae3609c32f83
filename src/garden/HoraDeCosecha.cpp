// HoraDeCosecha: the ripe time of the care panel's plant, in the stored language.
#include "garden/HoraDeCosecha.hpp"

#include "engine/SaveStore.hpp"
#include "engine/Services.hpp"
#include "engine/ui/TextLabel.hpp"
#include "garden/HoraDelDia.hpp"
#include "garden/MacetasControl.hpp"
#include "garden/Planta.hpp"
#include "state/Keys.hpp"

#include <string>

namespace greenrow {

void HoraDeCosecha::onFrame() {
    TextLabel* label = Texto.get();
    if (label == nullptr)
        return;
    const MacetasControl* panel = Panel.get();
    const Planta* p = panel != nullptr ? panel->livePlant() : nullptr;
    const CalendarTime now = services().clock->now();
    // Only while the panel counts seconds down: not ripe yet and not withered.
    if (p == nullptr || p->Muerta || Planta::CompararFechasSeg(p->FinPlanta, now) <= 0) {
        label->setText("");
        return;
    }
    const bool es = services().store->getString(keys::kIdioma) == "es";
    label->setText((es ? "lista " : "ready ") + horaDelDia(p->FinPlanta, now, es));
}

} // namespace greenrow
