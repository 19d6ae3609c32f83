// ControlMacetas: navigation along the row of pots, the row's glide, the next pot's price and
// purchase, and the periodic refresh of every pot. The row never moves past the last
// configured pot, and once every configured pot is owned there is nothing left to offer.
#include "garden/ControlMacetas.hpp"

#include "engine/NumberText.hpp"
#include "engine/Saturate.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text3D.hpp"
#include "engine/ui/TextLabel.hpp"
#include "garden/DateMacetas.hpp"
#include "garden/MacetasControl.hpp"
#include "garden/MenuDeAbono.hpp"
#include "state/Keys.hpp"
#include "widgets/BloqueoDeFila.hpp"

namespace greenrow {

namespace {

constexpr float kRefreshEvery = 1.1f;
constexpr float kPotSpacing = 8.0f;
constexpr float kRowHeight = 0.2f;

void setActive(const Ref<SceneObject>& o, bool active) {
    if (SceneObject* obj = o.get())
        obj->setActive(active);
}

} // namespace

std::int32_t ControlMacetas::priceFor(std::int32_t n) const {
    // N x M x (N - 1): N x M fits in 64 bits; saturating it first keeps the sign and still
    // saturates the whole product, as |N - 1| >= 1 whenever it is not 0.
    const std::int32_t nm = saturateInt32(std::int64_t{n} * std::int64_t{PrecioMultiplicativo});
    return mulSaturated(nm, saturateInt32(std::int64_t{n} - 1));
}

std::int32_t ControlMacetas::lastPosition() const {
    return saturateInt32(static_cast<std::int64_t>(Macetas.size()) - 1);
}

bool ControlMacetas::allOwned() const {
    // The stored count is the truth; NumMacetas follows it only at the end of a frame step.
    const std::int64_t owned = services().store->getInt(numeroKey_);
    return owned >= static_cast<std::int64_t>(Macetas.size());
}

bool ControlMacetas::movementBlocked() const {
    // A fertiliser menu opened since the last frame has not run its creation step, so it
    // cannot have locked the row yet; it is modal all the same.
    const MenuDeAbono* menu = scene().findOfKind<MenuDeAbono>();
    return movementLocked_ || (menu != nullptr && !menu->started()) ||
           scene().findOfKind<BloqueoDeFila>() != nullptr;
}

void ControlMacetas::selectPosition(std::int32_t pos) {
    nextPostisionMaceta = glm::vec3(-kPotSpacing * static_cast<float>(pos), kRowHeight, 0.0f);
    if (pos >= 0 && pos <= lastPosition())
        if (MacetasControl* panel = GUIControl.get())
            panel->Setmaceta(Macetas[static_cast<std::size_t>(pos)].get());
}

void ControlMacetas::onCreate() {
    GUIControl = object().getComponent<MacetasControl>();
    SaveStore& store = *services().store;
    if (!store.hasKey(keys::kNumeroMacetas))
        store.setInt(keys::kNumeroMacetas, 1);
    NumMacetas = store.getInt(keys::kNumeroMacetas);
    setActive(Prev_B, false);
    // A row of one configured pot has nowhere to go.
    setActive(Next_B, Pos < lastPosition());
    if (Pos >= 0 && Pos <= lastPosition())
        if (MacetasControl* panel = GUIControl.get())
            panel->Setmaceta(Macetas[static_cast<std::size_t>(Pos)].get());
}

void ControlMacetas::onFrame() {
    SaveStore& store = *services().store;
    const float dt = frameTime();

    // Back to 0, not to the scene's start value: after the first refresh every 1.1 s.
    TiempoActualizar = TiempoActualizar - dt;
    if (TiempoActualizar < -kRefreshEvery) {
        ActualizarMacetas();
        TiempoActualizar = 0.0f;
    }

    // With reduced motion the row is at its pot at once, as a panel is.
    transform().setPosition(
        reducedMotion(services())
            ? nextPostisionMaceta
            : Transform::smoothToward(transform().position(), nextPostisionMaceta, suavisado * dt));

    precio = priceFor(NumMacetas);
    if (TextLabel* label = PrecioNext.get())
        label->setText(text::formatInt(precio));

    const bool potsLeft = !allOwned();
    if (Button* buy = B_CompraMaceta.get())
        buy->setInteractable(potsLeft && store.getInt(dineroKey_) >= precio);
    if (!potsLeft)
        setActive(ObjUltima, false); // no buy position, no offer
    if (Pos >= lastPosition())
        setActive(Next_B, false);

    NumMacetas = store.getInt(numeroKey_);
}

void ControlMacetas::ActualizarMacetas() {
    for (const Ref<DateMacetas>& maceta : Macetas)
        if (DateMacetas* pot = maceta.get())
            pot->Actualizar();
}

void ControlMacetas::NavUp() {
    if (movementBlocked())
        return;
    if (MacetasControl* panel = GUIControl.get())
        panel->ActualizarPorBoton();

    const std::int64_t p = std::int64_t{Pos} + 1;
    if (p >= 0 && p <= NumMacetas && p <= lastPosition()) {
        Pos = static_cast<std::int32_t>(p);
        setActive(Prev_B, true);
        selectPosition(Pos);
    }

    const bool atBuyPosition = std::int64_t{Pos} + 1 > NumMacetas;
    if (atBuyPosition || Pos >= lastPosition())
        setActive(Next_B, false);
    else
        setActive(Next_B, true);
    // The offer only where there is a pot left to buy.
    setActive(ObjUltima, atBuyPosition && !allOwned());

    if (Text3D* t = NumeroMacetaText.get())
        t->setText(text::formatInt(Pos));
    ActualizarMacetas();
}

void ControlMacetas::NavDown() {
    if (movementBlocked())
        return;
    ActualizarMacetas();
    if (MacetasControl* panel = GUIControl.get())
        panel->ActualizarPorBoton();
    setActive(ObjUltima, false);

    // Refused only below 0: after the count was lowered the row must still come back.
    const std::int64_t p = std::int64_t{Pos} - 1;
    if (p >= 0) {
        Pos = static_cast<std::int32_t>(p);
        setActive(Next_B, Pos < lastPosition());
        selectPosition(Pos);
    }
    setActive(Prev_B, Pos >= 1);
    if (Text3D* t = NumeroMacetaText.get())
        t->setText(text::formatInt(Pos));
}

void ControlMacetas::ComprarMaceta() {
    SaveStore& store = *services().store;
    // Priced from the count this purchase raises, read now: the button and `precio` may
    // still show an older count.
    const std::int32_t n = store.getInt(keys::kNumeroMacetas);
    if (std::int64_t{n} >= static_cast<std::int64_t>(Macetas.size()))
        return;
    const std::int32_t price = priceFor(n);
    const std::int32_t money = store.getInt(keys::kDinero);
    if (money < price)
        return;
    store.setInt(keys::kDinero, subSaturated(money, price));
    const std::int32_t owned = addSaturated(n, 1);
    store.setInt(keys::kNumeroMacetas, owned);

    if (std::int64_t{owned} >= static_cast<std::int64_t>(Macetas.size())) {
        // The last configured pot is bought: nothing more to offer, nowhere further to go.
        setActive(ObjUltima, false);
        setActive(Next_B, Pos < lastPosition());
    } else {
        setActive(Next_B, true);
    }
    if (MacetasControl* panel = GUIControl.get())
        panel->ActualizarPorBoton();
}

void ControlMacetas::reset() {
    services().store->setInt(keys::kNumeroMacetas, 1);
}

} // namespace greenrow
