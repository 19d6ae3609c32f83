// MacetasControl: the care panel's display of the selected pot and the care actions. Every
// "does the pot hold a plant" question asks the pot's live plant, never the holder's lagging
// flag, so quick presses cannot act through a plant that is already gone.
#include "garden/MacetasControl.hpp"

#include "engine/NumberText.hpp"
#include "engine/Saturate.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Text3D.hpp"
#include "engine/ui/TextLabel.hpp"
#include "garden/AllPlants.hpp"
#include "garden/AllSeed.hpp"
#include "garden/BotonRegar.hpp"
#include "garden/DateMacetas.hpp"
#include "garden/MacetaPlant.hpp"
#include "garden/Planta.hpp"
#include "state/Keys.hpp"

#include <optional>
#include <string_view>

namespace greenrow {

namespace {

constexpr float kExpRiego = 0.3f;
constexpr float kExpPlantarFactor = 0.3f;

// G: the configured growth time in seconds, in integers first, then as a 32-bit float.
float growthTime(const Planta& p) {
    return static_cast<float>(std::int64_t{p.Min_Crecer} * 60 + std::int64_t{p.Seg_Crecer});
}

bool isRipe(const Planta& p) {
    return growthTime(p) - p.TiempoCrecimiento <= 0.0f;
}

// A bar's fill that is never NaN: an empty scale gives `whenNoScale`.
float fill(float value, float scale, float whenNoScale) {
    return scale == 0.0f ? whenNoScale : value / scale;
}

void setActive(const Ref<SceneObject>& o, bool active) {
    if (SceneObject* obj = o.get())
        obj->setActive(active);
}

void setInteractable(const Ref<Button>& b, bool interactable) {
    if (Button* button = b.get())
        button->setInteractable(interactable);
}

void setSize(const Ref<Scrollbar>& bar, float size) {
    if (Scrollbar* b = bar.get())
        b->setSize(size);
}

} // namespace

Planta* MacetasControl::livePlant() const {
    if (const MacetaPlant* holder = MacetaActual.get())
        return holder->livePlant();
    if (const DateMacetas* record = MacetaDate.get())
        return record->livePlant();
    return nullptr;
}

void MacetasControl::setStatus(std::string_view es, std::string_view en) {
    TextLabel* label = TiempoPlantaText.get();
    if (label == nullptr)
        return;
    // Any other language (or none chosen yet) keeps the text the label has.
    const std::string idioma = services().store->getString(keys::kIdioma);
    if (idioma == "es")
        label->setText(std::string(es));
    else if (idioma == "en")
        label->setText(std::string(en));
}

void MacetasControl::riegoCambiado() {
    if (BotonRegar* boton = EstadoRiego.get())
        boton->Actualizar();
}

void MacetasControl::onCreate() {
    SceneObject* lista = scene().findWithTag(tags::kListaDePlantas);
    seed = lista != nullptr ? lista->getComponent<AllSeed>() : nullptr;
}

void MacetasControl::Setmaceta(DateMacetas* Mac) {
    MacetaActual = Mac != nullptr ? Mac->MacetaPlant.get() : nullptr;
    MacetaDate = Mac;
    riegoCambiado();
}

void MacetasControl::ActualizarPorBoton() {
    const DateMacetas* record = MacetaDate.get();
    const float F = record != nullptr ? record->PorcentajeAbono : 0.0f;
    // EsPlantable is last frame's word; a plant set since then must not be offered fertiliser.
    setActive(AbonoButton, EsPlantable && F <= 0.0f && livePlant() == nullptr);
    if (F > 0.0f) {
        if (Text3D* t = PorcentajeDeAbono.get())
            t->setText(text::formatFloat(F) + "%");
        setActive(InfoAbono, true);
        setActive(ParticleAbono, true);
    } else {
        setActive(ParticleAbono, false);
        setActive(InfoAbono, false);
    }
}

void MacetasControl::onFrame() {
    ActualizarPorBoton();

    MacetaPlant* holder = MacetaActual.get();
    if (holder == nullptr) {
        if (SpriteRenderer* img = ImagenPlanta.get())
            img->setSprite(nullptr);
    } else if (Planta* P = holder->livePlant()) {
        if (SpriteRenderer* img = ImagenPlanta.get()) {
            const Semilla* entry = seed ? seed->seed(P->ID) : nullptr;
            img->setSprite(entry != nullptr ? entry->ImagenSeed : nullptr);
            img->object().setActive(true);
        }
        EsPlantable = false;
        setInteractable(Desplantar, true);

        const float G = growthTime(*P);
        // A plant with no growth time is ripe from the start: its bar is full, never NaN.
        setSize(TiempoPlanta_Bar, fill(P->TiempoCrecimiento, G, 1.0f));
        const float R = G - P->TiempoCrecimiento;
        if (R > 0.0f && !P->Muerta) {
            setInteractable(Cosechar, false);
            if (TextLabel* label = TiempoPlantaText.get())
                label->setText(text::formatFloat(R) + " Seg");
        } else if (!P->Muerta) {
            setStatus("Lista", "Ready");
            setInteractable(Cosechar, true);
        }
        if (P->Muerta) {
            setActive(ReviveButton, true);
            setInteractable(Cosechar, false);
            setStatus("La planta se marchito ", "The plant dead ");
        } else {
            setActive(ReviveButton, false);
        }
        setSize(AguaPlanta_Bar, fill(P->NivelAgua, P->NivelAgua_Plantada, 0.0f));
        setSize(VidaPlanta_Bar, fill(P->VidaPlanta, P->VidaPlanta_Plantada, 0.0f));
    } else {
        setActive(ReviveButton, false);
        if (SpriteRenderer* img = ImagenPlanta.get()) {
            img->setSprite(nullptr);
            img->object().setActive(false);
        }
        setSize(AguaPlanta_Bar, 1.0f);
        setSize(VidaPlanta_Bar, 1.0f);
        setStatus("Sin Planta", "Not Plant");
        setSize(TiempoPlanta_Bar, 1.0f);
        // The pot on offer is not the player's yet: nothing is planted in it before it is
        // bought (its offer covers the planting controls).
        const DateMacetas* record = MacetaDate.get();
        EsPlantable =
            record == nullptr || record->IdMaceta < services().store->getInt(keys::kNumeroMacetas);
        setInteractable(Desplantar, false);
        setInteractable(Cosechar, false);
    }

    if (holder == nullptr) {
        if (DateMacetas* record = MacetaDate.get()) {
            // The row may select a pot before the pot has found its holder.
            MacetaActual = record->MacetaPlant.get();
        } else {
            EsPlantable = false;
            setInteractable(Desplantar, false);
        }
    }
}

bool MacetasControl::puedeRegar() const {
    const MacetaPlant* holder = MacetaActual.get();
    const Planta* P = holder != nullptr ? holder->livePlant() : nullptr;
    return P != nullptr && !P->Muerta && P->Fase4 && P->Tiempo < 0.0f;
}

void MacetasControl::Regar() {
    if (!puedeRegar())
        return;
    Planta* P = MacetaActual->livePlant();
    P->Regar();
    // Saved in the frame of the watering, as planting is, so a kill cannot lose it.
    if (DateMacetas* record = MacetaDate.get())
        record->GuardarMacetaActual();
    if (ParticulaAgua) {
        const SceneObject* pos = PosRiego.get();
        const glm::vec3 at = pos != nullptr ? pos->transform().position() : glm::vec3(0.0f);
        const glm::quat turn =
            pos != nullptr ? pos->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        ParticulaAgua->instantiateAt(scene(), at, turn);
    }
    SaveStore& store = *services().store;
    store.setFloat(keys::kExp, store.getFloat(keys::kExp) + kExpRiego);
    riegoCambiado();
}

void MacetasControl::Revive() {
    DateMacetas* record = MacetaDate.get();
    const Planta* P = livePlant();
    if (record == nullptr || P == nullptr || !P->Muerta)
        return;
    record->Revivir();
    riegoCambiado();
}

void MacetasControl::Plantar_C(std::int32_t Id) {
    DateMacetas* record = MacetaDate.get();
    if (record == nullptr)
        return;
    record->Plantar(Id);
    record->EffectHavesth();
    // The template's own value, not the copy's: a fertilised copy is the same kind. Booked
    // even when the pot was occupied and refused the seed.
    const Planta* kind = record->Plantas ? record->Plantas->templatePlanta(Id) : nullptr;
    const float exp = kind != nullptr ? kind->ExpPlanta : 0.0f;
    SaveStore& store = *services().store;
    store.setFloat(keys::kExp, kExpPlantarFactor * exp + store.getFloat(keys::kExp));
    riegoCambiado();
}

void MacetasControl::Desplantar_C() {
    DateMacetas* record = MacetaDate.get();
    if (record == nullptr)
        return;
    record->Desplantar();
    record->EffectHavesth();
    riegoCambiado();
}

void MacetasControl::cosechar_C() {
    DateMacetas* record = MacetaDate.get();
    const Planta* P = livePlant();
    // Only a living, ripe plant of the pot selected now: a button left enabled by another
    // pot, or a plant already harvested this frame, books nothing.
    if (record == nullptr || P == nullptr || P->Muerta || !isRipe(*P))
        return;
    const std::int32_t id = P->ID;
    const std::int32_t items = P->CantItemCosecha;
    const float exp = P->ExpPlanta;

    record->EffectHavesth();
    SaveStore& store = *services().store;
    const std::string exibKey = keys::plantExib(id);
    const std::int32_t n = store.hasKey(exibKey) ? addSaturated(store.getInt(exibKey), 1) : 1;
    const std::string itemKey = keys::item(id);
    store.setInt(itemKey, addSaturated(store.getInt(itemKey), items));
    store.setFloat(keys::kExp, store.getFloat(keys::kExp) + exp);
    store.setInt(exibKey, n);
    record->Desplantar();
    riegoCambiado();
}

} // namespace greenrow
