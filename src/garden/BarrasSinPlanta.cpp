// BarrasSinPlanta: the bars' live colours kept, and swapped for the muted one while the pot
// is empty.
#include "garden/BarrasSinPlanta.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "garden/MacetasControl.hpp"

namespace greenrow {

void BarrasSinPlanta::onCreate() {
    // An empty Ref still gets a white entry, so index i means the same bar or icon in the list and
    // in its saved colours.
    for (const Ref<Scrollbar>& bar : Barras)
        colores_.push_back(bar ? bar->fillColour : Colour::white());
    for (const Ref<Image>& icon : Iconos)
        coloresIcono_.push_back(icon ? icon->colour() : Colour::white());
}

void BarrasSinPlanta::onFrame() {
    const MacetasControl* panel = Panel.get();
    const bool vacia = panel != nullptr && panel->livePlant() == nullptr;
    // Colours are written only when the state flips; with no panel, vacia is false and the live
    // colours stay.
    if (vacia != apagadas_)
        aplicar(vacia);
}

void BarrasSinPlanta::aplicar(bool apagadas) {
    apagadas_ = apagadas;
    for (std::size_t i = 0; i < Barras.size(); ++i)
        if (Scrollbar* bar = Barras[i].get())
            bar->fillColour = apagadas ? Apagado : colores_[i];
    for (std::size_t i = 0; i < Iconos.size(); ++i)
        if (Image* icon = Iconos[i].get()) {
            // Starts from the saved colour, not the current one, so fading never compounds: alpha
            // 0.5 with AlfaIcono 0.4 gives 0.2 every time.
            Colour c = coloresIcono_[i];
            if (apagadas)
                c.a *= AlfaIcono;
            icon->setColour(c);
        }
}

} // namespace greenrow
