// BotonesDecoMaceta: the decorating controls' states, from the selected pot and its places.
#include "decor/BotonesDecoMaceta.hpp"

#include "engine/SaveStore.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Button.hpp"
#include "garden/DateMacetas.hpp"
#include "garden/MacetasControl.hpp"
#include "records/ColtrolDeco.hpp"
#include "state/Keys.hpp"

namespace greenrow {

void BotonesDecoMaceta::onFrame() {
    const MacetasControl* panel = Panel.get();
    const DateMacetas* pot = panel != nullptr ? panel->MacetaDate.get() : nullptr;
    const bool comprada = pot != nullptr && pot->owned();
    for (const Ref<Button>& b : DeMaceta)
        if (Button* button = b.get())
            button->setInteractable(comprada);
    Button* quitar = Quitar.get();
    if (quitar == nullptr)
        return;
    const ColtrolDeco* control = Control.get();
    bool decorada = false;
    if (comprada && control != nullptr && control->placeChosen()) {
        // "0" is a place without decoration; a place never shown yet has no key at all.
        if (pot->IdMaceta != keyPot_ || control->DecoEdit != keyPlace_) {
            keyPot_ = pot->IdMaceta;
            keyPlace_ = control->DecoEdit;
            decoKey_ = StoreKey(keys::macetaNumeroDeco(keyPot_, keyPlace_));
        }
        const std::string& deco = services().store->getString(decoKey_);
        decorada = !deco.empty() && deco != "0";
    }
    quitar->setInteractable(decorada);
}

} // namespace greenrow
