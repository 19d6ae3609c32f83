// VentanaComplemento: finding the window, keeping the one-time record, and starting a
// purchase: through the window, or at once and free when already bought.
#include "ui/VentanaComplemento.hpp"

#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "state/Keys.hpp"
#include "ui/VentanaCompra.hpp"

namespace greenrow {

void VentanaComplemento::readSave() {
    // No record named: never bought, and nothing stored under an empty key.
    if (SaveDate.empty()) {
        Save = 0;
        return;
    }
    SaveStore& store = *services().store;
    if (store.hasKey(SaveDate)) {
        Save = store.getInt(SaveDate);
    } else {
        Save = 0;
        store.setInt(SaveDate, 0);
    }
}

std::string VentanaComplemento::message() const {
    const bool en = services().store->getString(keys::kIdioma) == "en";
    return en && !MenssageEn.empty() ? MenssageEn : Menssage;
}

void VentanaComplemento::onCreate() {
    if (SceneObject* ventana = scene().findWithTag(tags::kVentana))
        V = ventana->getComponent<VentanaCompra>();
    if (ActSiempre)
        return;
    readSave();
    const Ref<VentanaComplemento> self(this);
    Resul.addListener([self] {
        if (VentanaComplemento* c = self.get())
            c->comprado();
    });
}

void VentanaComplemento::activarVentana() {
    readSave();
    if (!ActSiempre && Save != 0) {
        Resul.invoke(); // bought once: the effect again, free and with no window
        return;
    }
    if (VentanaCompra* window = V.get())
        window->ActivarVentana(precio, message(), TypeMoney, *this);
}

void VentanaComplemento::comprado() {
    if (SaveDate.empty())
        return;
    services().store->setInt(SaveDate, 1);
    Save = 1;
}

} // namespace greenrow
