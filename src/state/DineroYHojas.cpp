// DineroYHojas: guarantees the money and leaves keys, keeps this frame's values and shows them.
#include "state/DineroYHojas.hpp"

#include "engine/NumberText.hpp"
#include "engine/Saturate.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Services.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Keys.hpp"

namespace greenrow {

namespace {
constexpr std::int32_t kDineroInicial = 300;
constexpr std::int32_t kHojasInicial = 0;
// Leaves found missing in a later frame (the save was erased during the run) come back as 5,
// unlike a first start.
constexpr std::int32_t kHojasTrasBorrado = 5;

std::int32_t readOrCreate(SaveStore& store, const StoreKey& key, std::int32_t fallback) {
    if (!store.hasKey(key))
        store.setInt(key.name(), fallback);
    return store.getInt(key);
}
} // namespace

void DineroYHojas::add_dinero(SaveStore& store, std::int32_t cant) {
    store.setInt(keys::kDinero, addSaturated(store.getInt(keys::kDinero), cant));
}

void DineroYHojas::add_hojas(SaveStore& store, std::int32_t cant) {
    store.setInt(keys::kHojas, addSaturated(store.getInt(keys::kHojas), cant));
}

void DineroYHojas::AddMoney() {
    SaveStore& store = *services().store;
    add_dinero(store, 30000);
    add_hojas(store, 10);
}

void DineroYHojas::onCreate() {
    SaveStore& store = *services().store;
    Dinero = readOrCreate(store, dineroKey_, kDineroInicial);
    Hojas = readOrCreate(store, hojasKey_, kHojasInicial);
}

void DineroYHojas::onFrame() {
    SaveStore& store = *services().store;
    Dinero = readOrCreate(store, dineroKey_, kDineroInicial);
    Hojas = readOrCreate(store, hojasKey_, kHojasTrasBorrado);
    if (Hojas_T)
        Hojas_T->setText(text::formatInt(Hojas));
    if (Dinero_T)
        Dinero_T->setText(text::formatInt(Dinero));
}

} // namespace greenrow
