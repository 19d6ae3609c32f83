// BarrasSinPlanta: while the care panel's pot holds no plant, its growth, water and life bars
// (full by the panel's rule) are drawn muted, with their icons faded, so an empty pot does
// not look like a healthy plant. It changes only colours; the bars' fill is the panel's.
#pragma once

#include "engine/Colour.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <vector>

namespace greenrow {

class Image;
class MacetasControl;
class Scrollbar;

class BarrasSinPlanta : public Component {
public:
    Ref<MacetasControl> Panel;          // configured
    std::vector<Ref<Scrollbar>> Barras; // configured: their colours at creation are the live ones
    std::vector<Ref<Image>> Iconos;     // configured: the bars' icons
    Colour Apagado{0.8f, 0.78f, 0.72f, 0.55f}; // configured: a muted bar's colour
    float AlfaIcono = 0.4f;                    // configured: a faded icon's alpha

    // Whether the bars show muted, as of the last frame step.
    bool apagadas() const { return apagadas_; }

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void aplicar(bool apagadas);

    std::vector<Colour> colores_;
    std::vector<Colour> coloresIcono_;
    bool apagadas_ = false;
};

} // namespace greenrow
