// VentanaCompra: opening a request, following the balance while it is shown, confirming and
// cancelling. A confirmation acts only on an open request that still exists and that the
// balance covers at that moment.
#include "ui/VentanaCompra.hpp"

#include "engine/NumberText.hpp"
#include "engine/Saturate.hpp"
#include "engine/SaveStore.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Keys.hpp"
#include "ui/VentanaComplemento.hpp"

namespace greenrow {

namespace {

std::string_view currencyKey(std::int32_t typeMoney) {
    return typeMoney != 0 ? keys::kHojas : keys::kDinero;
}

} // namespace

std::int32_t VentanaCompra::balance() const {
    return services().store->getInt(currencyKey(TypeMoney));
}

void VentanaCompra::close() {
    open_ = false;
    Result = nullptr;
    Precio = 0;
    Menssage.clear();
    TypeMoney = 0;
    if (SceneObject* panel = Ventana.get())
        panel->setActive(false);
}

void VentanaCompra::onCreate() {
    // A request opened before this first step keeps its window.
    if (!open_)
        if (SceneObject* panel = Ventana.get())
            panel->setActive(false);
}

void VentanaCompra::onFrame() {
    if (!open_)
        return;
    if (!Result) {
        close(); // the request is gone: nothing left to buy
        return;
    }
    // The balance can change while the window is shown (a sale, a reward).
    if (Button* yes = Yes_B.get())
        yes->setInteractable(balance() >= Precio);
}

void VentanaCompra::ActivarVentana(std::int32_t price, std::string menssage,
                                   std::int32_t type_money, VentanaComplemento& Si_event) {
    if (SceneObject* panel = Ventana.get())
        panel->setActive(true);
    Precio = price;
    Menssage = std::move(menssage);
    TypeMoney = type_money;
    if (Button* yes = Yes_B.get())
        yes->setInteractable(balance() >= Precio);
    if (TextLabel* label = Menssage_GUI.get())
        label->setText(Menssage);
    if (TextLabel* label = Price.get())
        label->setText(text::formatInt(Precio));
    if (Image* icon = Img.get())
        icon->setSprite(TypeMoney != 0 ? Hojas : Gold);
    Result = Si_event;
    open_ = true;
}

void VentanaCompra::si() {
    if (!open_)
        return;
    VentanaComplemento* request = Result.get();
    if (request == nullptr) {
        close(); // gone since opening: nothing is charged
        return;
    }
    const std::int32_t have = balance();
    if (have < Precio)
        return;
    const std::string_view key = currencyKey(TypeMoney);
    const std::int32_t price = Precio;
    // The request is closed before its effect runs, so an effect that presses again, or
    // opens another request, can never be charged twice for this one.
    const Ref<VentanaComplemento> keep(request);
    services().store->setInt(key, subSaturated(have, price));
    close();
    if (VentanaComplemento* r = keep.get())
        r->Resul.invoke();
}

void VentanaCompra::no() {
    close();
}

} // namespace greenrow
