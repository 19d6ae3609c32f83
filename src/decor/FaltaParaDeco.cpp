// FaltaParaDeco: the entry's price against the money it read this frame.
#include "decor/FaltaParaDeco.hpp"

#include "decor/DecoShop.hpp"
#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Services.hpp"
#include "engine/ui/TextLabel.hpp"
#include "records/AllDeco.hpp"
#include "state/Keys.hpp"

namespace greenrow {

// Turns the gap between an entry's price and its last read balance into a short label text,
// rewritten only when the amount or language changes.
std::string FaltaParaDeco::Linea(std::int64_t falta, bool es) {
    if (falta <= 0)
        return {};
    const std::string n = text::formatInt(falta);
    return es ? "Faltan " + n : n + " more";
}

void FaltaParaDeco::onFrame() {
    TextLabel* texto = Texto.get();
    const DecoShop* entrada = Entrada.get();
    if (texto == nullptr)
        return;
    // Stays 0, which gives an empty text, unless an unbought entry has a target. The price is
    // widened to 64 bits before the subtraction so it cannot overflow.
    std::int64_t falta = 0;
    const AllDeco* catalogo = entrada != nullptr ? entrada->DatosDeco.get() : nullptr;
    if (catalogo != nullptr && !entrada->Name.empty() && entrada->Stade == 0 &&
        entrada->idDeco >= 0 &&
        static_cast<std::size_t>(entrada->idDeco) < catalogo->DecoList.size())
        falta = static_cast<std::int64_t>(catalogo->DecoList[entrada->idDeco].Precio) -
                entrada->DineroActual;
    const bool es = services().store->getString(idiomaKey_) == "es";
    // falta_ starts empty and equals no number, so the first frame writes the label even at 0.
    if (falta_ == falta && es == es_)
        return;
    falta_ = falta;
    es_ = es;
    texto->setText(Linea(falta, es));
}

} // namespace greenrow
