// NovedadesDeNivel: the banner's line, rebuilt from this frame's level.
#include "state/NovedadesDeNivel.hpp"

#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Services.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Experiencia.hpp"
#include "state/Keys.hpp"

namespace greenrow {

// Also used by MetaDeNivel for its goal line. Names keep the list's order, and a level that
// unlocks nothing gives an empty string and a count of 0.
std::string NovedadesDeNivel::Nombres(const std::vector<Semilla>& semillas, std::int32_t nivel,
                                      bool es, int& count) {
    std::string names;
    count = 0;
    for (const Semilla& s : semillas) {
        if (s.Nivel != nivel)
            continue;
        // Tests the count before raising it, so the separator precedes every name but the first:
        // two matches give "A, B" and a count of 2.
        if (count++ > 0)
            names.append(", ");
        names.append(es ? s.es : s.en);
    }
    return names;
}

std::string NovedadesDeNivel::Linea(std::int32_t nivel, bool es) const {
    int count = 0;
    const std::string names = Nombres(Semillas, nivel, es, count);
    std::string out = "+";
    out.append(text::formatInt(Experiencia::kHojasPorNivel));
    out.append(es ? " hojas" : " leaves");
    // With a count of 0 neither label is added and `names` is empty, so the line ends after the
    // leaves: "+2 leaves".
    if (count == 1)
        out.append(es ? " · semilla nueva: " : " · new seed: ");
    else if (count > 1)
        out.append(es ? " · semillas nuevas: " : " · new seeds: ");
    out.append(names);
    return out;
}

void NovedadesDeNivel::onFrame() {
    TextLabel* label = Texto.get();
    const Experiencia* exp = Exp.get();
    if (label == nullptr || exp == nullptr)
        return;
    label->setText(Linea(exp->Nivel, services().store->getString(keys::kIdioma) == "es"));
}

} // namespace greenrow
