// MenuDeAbono: the fertiliser menu's price and texts, and the purchase for the selected pot.
// The menu is modal: while it is open the row cannot move, so the pot it was opened for is
// the pot that is fertilised. Its button is worked out afresh whenever it opens and after a
// purchase, from the money the store holds then.
#include "garden/MenuDeAbono.hpp"

#include "engine/NumberText.hpp"
#include "engine/Saturate.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "garden/ControlMacetas.hpp"
#include "garden/DateMacetas.hpp"
#include "state/DineroYHojas.hpp"
#include "state/Keys.hpp"

namespace greenrow {

namespace {

constexpr float kPorcentajeInicial = 10.0f;

// Half to even, saturated: 12.5 gives 12, 13.5 gives 14.
std::int32_t roundToInt32(float v) {
    return saturateInt32(text::roundHalfEven(static_cast<double>(v)));
}

} // namespace

float MenuDeAbono::sliderValue() const {
    const Slider* s = _porcent.get();
    return s != nullptr ? s->value() : 0.0f;
}

std::int32_t MenuDeAbono::currentMoney() const {
    // The store is read now; the wallet's copy is last frame's and misses this frame's
    // purchases.
    SaveStore& store = *services().store;
    if (store.hasKey(keys::kDinero))
        return store.getInt(keys::kDinero);
    const DineroYHojas* wallet = Money.get();
    return wallet != nullptr ? wallet->Dinero : 0;
}

DateMacetas* MenuDeAbono::selectedPot() const {
    const ControlMacetas* row = ControlM.get();
    if (row == nullptr || row->Pos < 0 || static_cast<std::size_t>(row->Pos) >= row->Macetas.size())
        return nullptr;
    return row->Macetas[static_cast<std::size_t>(row->Pos)].get();
}

void MenuDeAbono::setRowLocked(bool locked) {
    if (ControlMacetas* row = ControlM.get())
        row->setMovementLocked(locked);
}

void MenuDeAbono::onCreate() {
    ControlM = scene().findOfKind<ControlMacetas>();
    Money = scene().findOfKind<DineroYHojas>();
    // The creation step runs on the first opening, which brings no activation call.
    setRowLocked(true);
    if (Slider* s = _porcent.get())
        s->setValue(kPorcentajeInicial);
    UpdateValue();
}

void MenuDeAbono::onActivated() {
    setRowLocked(true);
    // The money may have changed while the menu was closed.
    UpdateValue();
}

void MenuDeAbono::onDeactivated() {
    setRowLocked(false);
}

void MenuDeAbono::onRemoved() {
    setRowLocked(false);
}

void MenuDeAbono::UpdateValue() {
    const float S = sliderValue();
    Precio = roundToInt32(S * FactorMultiplicativo);
    if (Button* b = ComprarB.get())
        b->setInteractable(currentMoney() >= Precio);
    if (TextLabel* t = PrecioText.get())
        t->setText(text::formatInt(Precio));
    if (TextLabel* t = porcentajeText.get())
        t->setText(text::formatInt(roundToInt32(S)) + "%");
}

void MenuDeAbono::ComprarAbono() {
    DateMacetas* pot = selectedPot();
    if (pot == nullptr)
        return;
    // Priced from the slider as it is now, in case its change event did not reach us.
    UpdateValue();
    const float S = sliderValue();
    SaveStore& store = *services().store;
    const std::int32_t dinero = store.getInt(keys::kDinero);
    if (dinero < Precio)
        return;
    const std::int32_t queda = subSaturated(dinero, Precio);
    store.setInt(keys::kDinero, queda);
    // The exact slider value, not the rounded one shown.
    pot->AplicarAbono(S);
    if (Button* b = ComprarB.get())
        b->setInteractable(queda >= Precio);
    object().setActive(false);
}

} // namespace greenrow
