// TiendaSemillas: a seed-shop entry's lock, texts and buttons, buying a seed and planting
// one. A seed leaves the stock only for a plant that was really planted, and a purchase the
// money does not cover does nothing, whatever a button left enabled says.
#include "garden/TiendaSemillas.hpp"

#include "engine/NumberText.hpp"
#include "engine/Saturate.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "garden/DateMacetas.hpp"
#include "garden/MacetasControl.hpp"
#include "state/Keys.hpp"

#include <bit>
#include <optional>
#include <string>
#include <string_view>

namespace greenrow {

namespace {

constexpr std::int32_t kDineroInicial = 300;

void setText(const Ref<TextLabel>& label, std::string_view text) {
    if (TextLabel* l = label.get(); l != nullptr && l->text() != text)
        l->setText(std::string(text));
}

void setInteractable(const Ref<Button>& b, bool interactable) {
    if (Button* button = b.get())
        button->setInteractable(interactable);
}

} // namespace

std::int32_t TiendaSemillas::readDinero() {
    SaveStore& store = *services().store;
    if (!store.hasKey(dineroKey_))
        store.setInt(keys::kDinero, kDineroInicial);
    return store.getInt(dineroKey_);
}

bool TiendaSemillas::moneyCoversPrice() const {
    // As 32-bit floats, as the price is one.
    return static_cast<float>(DineroActual) - Info.Precio >= 0.0f;
}

void TiendaSemillas::onCreate() {
    SaveStore& store = *services().store;
    SceneObject* macetas = scene().findWithTag(tags::kMacetas);
    Macetasss = macetas != nullptr ? macetas->getComponent<MacetasControl>() : nullptr;
    DineroActual = readDinero();
    SceneObject* lista = scene().findWithTag(tags::kListaDePlantas);
    DateSeed = lista != nullptr ? lista->getComponent<AllSeed>() : nullptr;
    if (const Semilla* entry = DateSeed ? DateSeed->seed(ID) : nullptr)
        Info = *entry;
    const std::string key = keys::cantidadSemilla(ID);
    if (store.hasKey(key)) {
        Cantidad = store.getInt(key);
    } else {
        Cantidad = 0;
        store.setInt(key, 0);
    }
}

const std::string& TiendaSemillas::ShownNumber::of(std::int64_t value, auto format) {
    if (!valid || value != shown) {
        text = format();
        shown = value;
        valid = true;
    }
    return text;
}

void TiendaSemillas::onFrame() {
    SaveStore& store = *services().store;
    if (store.hasKey(nivelKey_))
        Nivel = store.getInt(nivelKey_);

    if (Nivel < NivelRequerido) {
        setText(NivelRequeridoText, requeridoText_.of(NivelRequerido, [this] {
            return "Lv" + text::formatInt(NivelRequerido);
        }));
        if (Image* img = Imag_Seed.get())
            img->setColour(Inactive);
        if (SceneObject* lock = Candado.get())
            lock->setActive(true);
        setText(Precio_text, "????");
        setText(Cant_T, "x??");
        setInteractable(Comprar, false);
        setInteractable(Plantar, false);
        return;
    }

    setText(NivelRequeridoText, "");
    if (Image* img = Imag_Seed.get())
        img->setColour(Active);
    if (SceneObject* lock = Candado.get())
        lock->setActive(false);
    setText(Cant_T,
            cantidadText_.of(Cantidad, [this] { return "x " + text::formatInt(Cantidad); }));
    // By its bits: -0 and every NaN keep a text of their own.
    setText(Precio_text, precioText_.of(std::bit_cast<std::uint32_t>(Info.Precio),
                                        [this] { return text::formatFloat(Info.Precio); }));
    if (Image* img = Imag_Seed.get(); img != nullptr && img->sprite() != Info.ImagenSeed)
        img->setSprite(Info.ImagenSeed);
    const MacetasControl* panel = Macetasss.get();
    setInteractable(Plantar, panel != nullptr && panel->EsPlantable);
    DineroActual = readDinero();
    setInteractable(Comprar, moneyCoversPrice());
}

void TiendaSemillas::Plantar_seed() {
    MacetasControl* panel = Macetasss.get();
    // Asked now, not from last frame's EsPlantable: a second press in the same frame finds
    // the plant of the first and neither plants nor spends a seed.
    if (Cantidad >= 1 && panel != nullptr && panel->MacetaDate && panel->livePlant() == nullptr) {
        panel->Plantar_C(ID);
        if (panel->livePlant() != nullptr) {
            Cantidad = subSaturated(Cantidad, 1);
            services().store->setInt(keys::cantidadSemilla(ID), Cantidad);
        }
    }
    setInteractable(Comprar, moneyCoversPrice());
}

void TiendaSemillas::Comprar_seed() {
    // The price as the integer its text spells; a price with a fraction or in exponent form
    // does not read and cannot be bought.
    const std::optional<std::int32_t> p = text::parseInt(text::formatFloat(Info.Precio));
    if (!p)
        return;
    SaveStore& store = *services().store;
    const std::int32_t dinero = store.getInt(keys::kDinero);
    if (dinero < *p)
        return;
    store.setInt(keys::kDinero, subSaturated(dinero, *p));
    Cantidad = addSaturated(Cantidad, 1);
    store.setInt(keys::cantidadSemilla(ID), Cantidad);
    // Still last frame's money; the next frame step follows the purchase.
    setInteractable(Comprar, moneyCoversPrice());
}

} // namespace greenrow
