// ColorSelector: preparing one target at a time, choosing, and confirming in the order
// decoration, pot, stand; each confirmation step resets the choice and closes the window.
#include "decor/ColorSelector.hpp"

#include "decor/DecoShop.hpp"
#include "engine/SaveStore.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "garden/DateMacetas.hpp"
#include "garden/MacetasControl.hpp"
#include "records/DecoText.hpp"
#include "shop/Exibidor.hpp"
#include "state/Keys.hpp"

namespace greenrow {

// Null covers no panel, no selected pot and a pot not owned, so callers need a single check before
// they tint or save.
DateMacetas* ColorSelector::selectedPot() const {
    const MacetasControl* panel = Ctrol_M.get();
    DateMacetas* pot = panel != nullptr ? panel->MacetaDate.get() : nullptr;
    return pot != nullptr && pot->owned() ? pot : nullptr;
}

void ColorSelector::clearTargets() {
    Actual = nullptr;
    ImgMaceta = nullptr;
    Ex = nullptr;
    Ex2 = nullptr;
}

// Leaves the targets alone, so each step in SettingColor empties its own. It must come after the
// last use of ColorSelect, which is white from here on.
void ColorSelector::resetChoice() {
    ColorSelect = Colour::white();
    if (Image* preview = BackColor.get())
        preview->setColour(Colour::white());
    object().setActive(false);
}

void ColorSelector::onDeactivated() {
    if (!confirming_)
        clearTargets();
}

// With a null E, confirming tints no stand.
void ColorSelector::EditColor(DecoShop& D, Exibidor* E) {
    clearTargets();
    Ex2 = E;
    Actual = D;
}

// Without an owned pot the target stays empty, and confirming then changes nothing and leaves the
// window open.
void ColorSelector::EditColor() {
    clearTargets();
    if (DateMacetas* pot = selectedPot())
        ImgMaceta = pot->Sr;
}

void ColorSelector::EditColor(Exibidor& Exi) {
    clearTargets();
    Ex = Exi;
}

void ColorSelector::SelectColor(const Image& c) {
    ColorSelect = clampColour(c.colour());
    if (Image* preview = BackColor.get())
        preview->setColour(ColorSelect);
}

// Each EditColor clears the other targets first, so one confirmation normally runs one branch. A
// second branch in the same call would apply white, because resetChoice has already run.
void ColorSelector::SettingColor() {
    SaveStore& store = *services().store;
    // Closing the window here is the confirmation's own, not a close that forgets targets.
    confirming_ = true;

    if (DecoShop* deco = Actual.get()) {
        deco->ColorSave = ColorSelect;
        if (DateMacetas* pot = selectedPot())
            pot->EffectColorChangue(ColorSelect);
        if (Exibidor* stand = Ex2.get())
            stand->EffectColorChangue(ColorSelect);
        deco->SetDeco();
        Actual = nullptr;
        resetChoice();
    }

    // ImgMaceta only marks that a pot is being coloured. The pot is looked up again, so the one
    // selected now gets the colour and the saved key; if none is owned, the window just closes.
    if (ImgMaceta) {
        if (DateMacetas* pot = selectedPot()) {
            pot->EffectColorChangue(ColorSelect);
            store.setString(keys::macetaNumeroColor(pot->IdMaceta), writeColourText(ColorSelect));
        }
        ImgMaceta = nullptr;
        resetChoice();
    }

    // The colour is applied after CargarExtras, so the chosen one is set last.
    if (Exibidor* stand = Ex.get()) {
        store.setString(keys::exibidorColor(stand->IdExibidor), writeColourText(ColorSelect));
        stand->CargarExtras();
        stand->EffectColorChangue(ColorSelect);
        Ex = nullptr;
        resetChoice();
    }

    confirming_ = false;
}

} // namespace greenrow
