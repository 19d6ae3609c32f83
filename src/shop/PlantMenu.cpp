// PlantMenu: the plant list entry's creation and frame steps.
#include "shop/PlantMenu.hpp"

#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "shop/PlantsEx.hpp"
#include "state/Keys.hpp"

#include <string>

namespace greenrow {

namespace {

// "x" and the count (built by appending: GCC 12 warns falsely on "x" + string here).
std::string countText(std::int32_t n) {
    std::string out = "x";
    out += text::formatInt(n);
    return out;
}

constexpr std::string_view kLocked = "????";

void setText(const Ref<TextLabel>& label, std::string text) {
    if (TextLabel* l = label.get())
        l->setText(std::move(text));
}

} // namespace

void PlantMenu::showPrice() {
    // An entry whose id is outside the catalogue has no price to show.
    if (const PlantsEx::Plant* p = DatePlant ? DatePlant->plant(ID_Item) : nullptr)
        setText(PrecioVenta, text::formatFloat(p->PrecioVenta));
}

void PlantMenu::onCreate() {
    SaveStore& store = *services().store;
    SceneObject* lista = scene().findWithTag(tags::kListaDePlantas);
    DatePlant = lista != nullptr ? lista->getComponent<PlantsEx>() : nullptr;
    const std::string key = keys::plantExib(ID_Item);
    if (store.hasKey(key)) {
        Cantidad = store.getInt(key);
        setText(Cant_T, countText(Cantidad));
    } else {
        store.setInt(key, 0);
        setText(Cant_T, "x0");
        Cantidad = 0;
    }
    showPrice();
    if (const PlantsEx::Plant* p = DatePlant ? DatePlant->plant(ID_Item) : nullptr)
        if (Image* img = item_Image.get())
            img->setSprite(p->ImagenPlant);
}

void PlantMenu::onFrame() {
    SaveStore& store = *services().store;
    if (stockKeyItem_ != ID_Item || stockKey_.name().empty()) {
        stockKey_ = StoreKey(keys::plantExib(ID_Item));
        stockKeyItem_ = ID_Item;
    }
    const StoreKey& key = stockKey_;
    Cantidad = store.getInt(key);
    Nivel = store.getInt(nivelKey_);
    unlook = Nivel >= NivelRequerido;
    // From the stock alone, locked or not.
    if (Button* b = SetButton.get())
        b->setInteractable(Cantidad > 0);

    if (!unlook) {
        if (Image* img = item_Image.get())
            img->setColour(Inactive);
        if (SceneObject* lock = Candado.get())
            lock->setActive(true);
        setText(Cant_T, std::string(kLocked));
        setText(PrecioVenta, std::string(kLocked));
        return;
    }

    if (Image* img = item_Image.get())
        img->setColour(Active);
    if (SceneObject* lock = Candado.get())
        lock->setActive(false);
    if (store.hasKey(key)) {
        setText(Cant_T, countText(store.getInt(key)));
    } else {
        store.setInt(key.name(), 0);
        setText(Cant_T, "x0");
    }
    // The label keeps the negative number this frame; the next one shows "x0".
    if (store.getInt(key) < 0)
        store.setInt(key.name(), 0);
    showPrice();
}

} // namespace greenrow
