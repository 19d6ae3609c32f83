// DecoShop: the entry's creation and frame steps, buying, setting, removing and opening the
// colour window. With no target (no bought pot selected, no stand at the panel's index, no
// pot place chosen) its buttons are off and its operations leave everything as it is.
#include "decor/DecoShop.hpp"

#include "decor/ColorSelector.hpp"
#include "engine/NumberText.hpp"
#include "engine/Saturate.hpp"
#include "engine/SaveStore.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "garden/DateMacetas.hpp"
#include "garden/MacetasControl.hpp"
#include "records/AllDeco.hpp"
#include "records/ColtrolDeco.hpp"
#include "records/DecoText.hpp"
#include "shop/Exibidor.hpp"
#include "shop/InfoTiendaGui.hpp"
#include "state/Keys.hpp"
#include "state/NameId.hpp"

namespace greenrow {

namespace {

// Each frame works out the purchase key of the current target, reads it into Stade, and from that
// and the money switches Set and Buy, so a change of pot or stand shows up without any
// notification. The button operations resolve their target again when pressed instead of relying
// on the last frame. ColtrolDeco's Exibidores decides between stand and pot for buying and
// setting. What is set is saved as one text holding decoration and colour; a stand reloads from it
// at once, while for a pot only the store is written here.
constexpr std::string_view kNoDeco = "0";

void setInteractable(const Ref<Button>& b, bool on) {
    if (Button* button = b.get())
        button->setInteractable(on);
}

} // namespace

// The negative test must come before the cast, since -1 as size_t would be a huge index. The
// result points into DecoList, so callers fetch it anew for each use instead of keeping it.
const Decoinfo* DecoShop::info() const {
    const AllDeco* all = DatosDeco.get();
    if (all == nullptr || idDeco < 0 || static_cast<std::size_t>(idDeco) >= all->DecoList.size())
        return nullptr;
    return &all->DecoList[static_cast<std::size_t>(idDeco)];
}

bool DecoShop::inShop() const {
    const ColtrolDeco* c = C_deco.get();
    return c != nullptr && c->Exibidores;
}

DateMacetas* DecoShop::selectedPot() const {
    const MacetasControl* panel = Ctrol_M.get();
    DateMacetas* pot = panel != nullptr ? panel->MacetaDate.get() : nullptr;
    return pot != nullptr && pot->owned() ? pot : nullptr;
}

bool DecoShop::placeChosen() const {
    const ColtrolDeco* c = C_deco.get();
    return c != nullptr && c->placeChosen();
}

// The shop mode decides first: without a selected stand the flag is empty even if a pot is
// selected. A stand's key takes only its index, so entries at one stand share a flag; a pot's key
// also takes idDeco, so a decoration is bought per pot.
std::string DecoShop::currentFlag() const {
    if (inShop()) {
        const InfoTiendaGui* panel = T_control.get();
        if (panel == nullptr || panel->selectedStand() == nullptr)
            return {};
        return keys::exibidoresBuy(panel->ExibidorActual);
    }
    if (const DateMacetas* pot = selectedPot())
        return keys::macetaNumeroDecoCompra(pot->IdMaceta, idDeco);
    return {};
}

void DecoShop::readStade() {
    if (Name.empty()) {
        Stade = 0;
        return;
    }
    SaveStore& store = *services().store;
    if (store.hasKey(Name)) {
        Stade = store.getInt(Name);
    } else {
        Stade = 0;
        store.setInt(Name, 0);
    }
}

// Set needs a nonzero Stade and Buy a zero one, so they are never on together. At a price of 70,
// Buy is on with 70 and off with 69. A null deco is not dereferenced because target is tested
// first.
void DecoShop::updateButtons() {
    const Decoinfo* deco = info();
    const bool target = deco != nullptr && !Name.empty();
    // A pot decoration goes under the place being edited: none chosen, nothing to set.
    setInteractable(Set, target && Stade != 0 && (inShop() || placeChosen()));
    setInteractable(Buy, target && Stade == 0 && DineroActual >= deco->Precio);
}

void DecoShop::onCreate() {
    const std::optional<std::int32_t> id = idFromName(object().name());
    // A name without an id becomes -1, which info() refuses, so it takes the same removal path as
    // an id past the catalogue's end.
    idDeco = id.value_or(-1);
    // Only decorations of the catalogue are offered.
    if (info() == nullptr) {
        if (Log* log = services().log)
            log->warning("decoration entry \"" + object().name() +
                         "\" names no decoration of the catalogue; it is removed");
        object().destroy();
        return;
    }
    if (const DateMacetas* pot = selectedPot()) {
        Name = keys::macetaNumeroDecoCompra(pot->IdMaceta, idDeco);
        readStade();
    }
}

void DecoShop::onFrame() {
    const Decoinfo* deco = info();
    DineroActual = services().store->getInt(keys::kDinero);
    if (TextLabel* label = Price.get())
        label->setText(deco != nullptr ? text::formatInt(deco->Precio) : std::string());
    // Name must be current before readStade, and Stade and DineroActual before updateButtons;
    // otherwise the buttons would show the previous target's state.
    Name = currentFlag();
    readStade();
    updateButtons();
    if (Image* img = DecoImage.get()) {
        img->setSprite(deco != nullptr ? deco->Image : nullptr);
        img->setColour(Colour::white());
    }
}

void DecoShop::BuyDeco() {
    const Decoinfo* deco = info();
    // The flag of the press itself, not the last frame's: a second press before the next
    // frame finds it bought.
    const std::string flag = currentFlag();
    if (deco == nullptr || flag.empty())
        return;
    SaveStore& store = *services().store;
    const std::int32_t dinero = store.getInt(keys::kDinero);
    if (store.getInt(flag) == 1 || dinero < deco->Precio)
        return;
    // With 100 and a price of 70, 30 is stored and the flag becomes 1. The fields are then
    // refreshed so the buttons change without waiting for the next frame.
    store.setInt(keys::kDinero, subSaturated(dinero, deco->Precio));
    store.setInt(flag, 1);
    Name = flag;
    Stade = 1;
    DineroActual = store.getInt(keys::kDinero);
    updateButtons();
}

void DecoShop::SetDeco() {
    if (info() == nullptr)
        return;
    SaveStore& store = *services().store;
    const std::string T = writeDecoText(idDeco, ColorSave);
    if (inShop()) {
        InfoTiendaGui* panel = T_control.get();
        Exibidor* stand = panel != nullptr ? panel->selectedStand() : nullptr;
        if (stand == nullptr)
            return;
        if (Log* log = services().log)
            log->info(T);
        store.setString(keys::exibidorDeco(panel->ExibidorActual), T);
        stand->CargarExtras();
        return;
    }
    const DateMacetas* pot = selectedPot();
    if (pot == nullptr || !placeChosen())
        return;
    if (Log* log = services().log)
        log->info(T);
    // C_deco can be dereferenced because placeChosen() has already required it to be non-null.
    store.setString(keys::macetaNumeroDeco(pot->IdMaceta, C_deco->DecoEdit), T);
}

void DecoShop::RemoveDeco() {
    const DateMacetas* pot = selectedPot();
    if (pot == nullptr || !placeChosen())
        return;
    // Only the place's text is overwritten; the purchase flag stays, so the decoration can be set
    // again without paying.
    services().store->setString(keys::macetaNumeroDeco(pot->IdMaceta, C_deco->DecoEdit), kNoDeco);
}

void DecoShop::OpenWindowsColor() {
    SceneObject* window = ColorWindows.get();
    if (window == nullptr)
        return;
    window->setActive(true);
    if (ColorSelector* selector = window->getComponent<ColorSelector>()) {
        const InfoTiendaGui* panel = T_control.get();
        selector->EditColor(*this, panel != nullptr ? panel->selectedStand() : nullptr);
    }
}

} // namespace greenrow
