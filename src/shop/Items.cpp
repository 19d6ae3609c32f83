// Items: the item list entry's creation and frame steps.
#include "shop/Items.hpp"

#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "shop/AllItem.hpp"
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

} // namespace

// Creates a missing key with 0, so the stored count agrees with the "x0" on show and later frames
// find the key. A count of 3 shows as "x3".
void Items::showCount() {
    SaveStore& store = *services().store;
    const std::string key = keys::item(ID_Item);
    std::string shown = "x0";
    if (store.hasKey(key))
        shown = countText(store.getInt(key));
    else
        store.setInt(key, 0);
    if (TextLabel* l = Cant_T.get())
        l->setText(std::move(shown));
}

void Items::onCreate() {
    SceneObject* lista = scene().findWithTag(tags::kListaDePlantas);
    Dateitem = lista != nullptr ? lista->getComponent<AllItem>() : nullptr;
    showCount();
    // Price and picture are set once, here, while the count is refreshed each frame. An id without
    // an entry, or a missing list, leaves both as configured.
    if (const AllItem::Item* it = Dateitem ? Dateitem->item(ID_Item) : nullptr) {
        if (TextLabel* l = PrecioVenta.get())
            l->setText(text::formatFloat(it->PrecioVenta));
        if (Image* img = item_Image.get())
            img->setSprite(it->ImagenItem);
    }
}

void Items::onFrame() {
    // Polling the store picks up counts changed elsewhere without any notification.
    showCount();
}

} // namespace greenrow
