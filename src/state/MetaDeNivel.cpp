// MetaDeNivel: the next unlocking level, from this frame's level.
#include "state/MetaDeNivel.hpp"

#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Experiencia.hpp"
#include "state/Keys.hpp"

#include <optional>

namespace greenrow {

std::string MetaDeNivel::Linea(std::int32_t nivel, bool es) const {
    std::optional<std::int32_t> next;
    // Finds the lowest level above `nivel` in one pass, so the seeds may be in any order: with
    // levels 5, 3 and 8, `nivel` 2 picks 5, then 3.
    for (const NovedadesDeNivel::Semilla& s : Semillas)
        if (s.Nivel > nivel && (!next || s.Nivel < *next))
            next = s.Nivel;
    if (!next)
        return "";
    // Needed only as Nombres' output argument; the line reads the same for one seed or several.
    int count = 0;
    const std::string names = NovedadesDeNivel::Nombres(Semillas, *next, es, count);
    return (es ? "Nivel " : "Level ") + text::formatInt(*next) + ": " + names;
}

void MetaDeNivel::onFrame() {
    TextLabel* label = Texto.get();
    const Experiencia* exp = Exp.get();
    if (label == nullptr || exp == nullptr)
        return;
    const bool es = services().store->getString(idiomaKey_) == "es";
    // `nivel_` starts empty and so differs from any level, which makes the first complete frame
    // write the text.
    if (nivel_ != exp->Nivel || es != es_) {
        nivel_ = exp->Nivel;
        es_ = es;
        label->setText(Linea(exp->Nivel, es));
    }
    if (SceneObject* tab = Pestana.get())
        tab->setActive(!label->text().empty());
}

} // namespace greenrow
