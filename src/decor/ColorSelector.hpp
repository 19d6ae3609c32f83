// ColorSelector: the colour window. It is prepared for one target (a decoration being set,
// the selected pot, or a stand), lets the player choose a swatch, and on confirmation stores
// the colour, applies it and plays the colour-change effect. A window closed without
// confirming forgets its target.
#pragma once

#include "engine/Colour.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class DateMacetas;
class DecoShop;
class Exibidor;
class Image;
class MacetasControl;
class SpriteRenderer;

class ColorSelector : public Component {
public:
    Ref<MacetasControl> Ctrol_M;   // its MacetaDate is the selected pot
    Ref<DecoShop> Actual;          // the decoration waiting for a colour
    Ref<SpriteRenderer> ImgMaceta; // the selected pot's own sprite while its colour is chosen
    Ref<Image> BackColor;          // the preview swatch
    Ref<Exibidor> Ex;              // the stand being recoloured
    Ref<Exibidor> Ex2;             // the stand that also plays the effect for a decoration
    Colour ColorSelect;

    void EditColor(DecoShop& D, Exibidor* E);
    void EditColor();
    void EditColor(Exibidor& Exi);
    void SelectColor(const Image& c);
    void SettingColor();

protected:
    // Closed without confirming (its close button, the back key, anything): nothing stays
    // prepared for a later confirmation.
    void onDeactivated() override;

private:
    // The selected pot when it is bought, else null.
    DateMacetas* selectedPot() const;
    void clearTargets();
    void resetChoice();

    bool confirming_ = false;
};

} // namespace greenrow
