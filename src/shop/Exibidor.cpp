// Exibidor: the stand's creation and frame steps, placing, removing and selling a plant, its
// stored colour and decoration, and its effects. Stored values that do not read are shown as
// nothing and kept as stored, each named once in a warning.
#include "shop/Exibidor.hpp"

#include "engine/Audio.hpp"
#include "engine/NumberText.hpp"
#include "engine/Saturate.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Text3D.hpp"
#include "records/AllDeco.hpp"
#include "records/DecoText.hpp"
#include "shop/TextFama.hpp"
#include "state/Keys.hpp"
#include "state/NameId.hpp"

#include <optional>

namespace greenrow {

namespace {

constexpr float kHavehtsEffectHeight = 2.38f;

void setPrecio(const Ref<Text3D>& label, std::string text) {
    if (Text3D* t = label.get())
        t->setText(std::move(text));
}

// The source on the tagged object is shared with the customers' sounds, so the clip is set again
// before each play.
void playOnEfecct(Scene& scene, const ClipRef& clip) {
    if (SceneObject* efecct = scene.findWithTag(tags::kEfecct))
        if (AudioSource* source = efecct->getComponent<AudioSource>()) {
            source->setClip(clip);
            source->play();
        }
}

// The result points into the list, so it holds only until the list is changed. Null stands for
// both an empty stand and an unknown id.
const PlantsEx::Plant* entryOf(const std::vector<PlantsEx::Plant>& list, std::int32_t id) {
    if (id < 0 || static_cast<std::size_t>(id) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(id)];
}

} // namespace

const PlantsEx::Plant* Exibidor::plantOnStand() const {
    return entryOf(PlantExibition, IDactual);
}

// Plants are placed, scaled and parented at this object; a stand with no position object uses its
// own.
SceneObject& Exibidor::anchor() {
    if (SceneObject* p = position.get())
        return *p;
    return object();
}

void Exibidor::store(std::int32_t value) {
    services().store->setInt(NombreExibidor, value);
}

// A repeat of the same key and value is dropped, while a new value under the same key is named
// again. The newline keeps the two halves apart, so "ab" with "c" differs from "a" with "bc".
void Exibidor::warnOnce(const std::string& key, const std::string& value,
                        const std::string& outcome) {
    if (!warned_.insert(key + '\n' + value).second)
        return;
    if (Log* log = services().log)
        log->warning("stand " + text::formatInt(IdExibidor) + ": \"" + value + "\" under \"" + key +
                     "\" " + outcome);
}

// The order matters: the id comes first because the numbered key and the colour and decoration
// keys are built from it, and the catalogue comes before the stored plant because that id is
// checked against it.
void Exibidor::onCreate() {
    SaveStore& st = *services().store;
    if (const auto id = idFromName(object().name()))
        IdExibidor = *id;
    else if (Log* log = services().log)
        log->warning("stand object \"" + object().name() + "\" carries no id in its name");

    SceneObject* lista = scene().findWithTag(tags::kListaDePlantas);
    if (const PlantsEx* catalogue = lista != nullptr ? lista->getComponent<PlantsEx>() : nullptr)
        PlantExibition = catalogue->PlantsE;

    // Stands must never share a key: one without a name of its own takes its numbered one.
    if (NombreExibidor.empty())
        NombreExibidor = keys::exibidorPlanta(IdExibidor);
    IDactual = st.hasKey(NombreExibidor) ? st.getInt(NombreExibidor) : kVacio;
    if (IDactual >= 0 && plantOnStand() == nullptr) {
        warnOnce(NombreExibidor, text::formatInt(IDactual),
                 "is no plant of the display catalogue; the stand shows empty and keeps the "
                 "value");
        // Must be set before ColocarPlanta_SinCosto runs, which would otherwise write the empty id
        // over the stored value. It stays set until RemoverPlanta clears it.
        keepStoredValue_ = true;
        IDactual = kVacio;
    }

    ColocarPlanta_SinCosto();
    CargarExtras();
}

void Exibidor::onFrame() {
    if (const PlantsEx::Plant* plant = plantOnStand()) {
        // A catalogue entry alone is not enough: a kind with no PlantaObj shows its price but is
        // never for sale, so customers walk past it and VenderPlanta does nothing.
        Vendiendo = static_cast<bool>(ObjActual);
        setPrecio(Precio, text::formatFloat(plant->PrecioVenta));
    } else {
        Vendiendo = false;
        setPrecio(Precio, "0");
    }
}

// Only drops the reference to the previous plant; it does not destroy that object. A caller
// replacing a plant has to run RemoverPlanta first, as ColocarPlanta does.
void Exibidor::showPlant(const PlantsEx::Plant& plant) {
    setPrecio(Precio, text::formatFloat(plant.PrecioVenta));
    ObjActual = nullptr;
    if (!plant.PlantaObj)
        return;
    SceneObject& at = anchor();
    SceneObject& copy = plant.PlantaObj->instantiateAt(scene(), at.transform().position(),
                                                       at.transform().rotation());
    copy.transform().setLocalScale(at.transform().localScale());
    copy.setParent(&at, true);
    ObjActual = copy;
}

// Shows the plant IDactual already names without touching the stock, since a stored plant was
// taken out of stock when it was placed.
void Exibidor::ColocarPlanta_SinCosto() {
    if (const PlantsEx::Plant* plant = plantOnStand()) {
        showPlant(*plant);
    } else {
        if (IDactual >= 0)
            IDactual = kVacio; // never an index past the catalogue in memory
        setPrecio(Precio, "0");
    }
    if (!keepStoredValue_)
        store(IDactual);
}

void Exibidor::ColocarPlanta(std::int32_t ID) {
    // Before the creation step the stored plant is not on show yet.
    if (!started())
        return;
    SaveStore& st = *services().store;
    const std::string stockKey = keys::plantExib(ID);
    // Only a kind of the catalogue with a plant in stock: the stock never goes below 0, so
    // removing can never hand back a plant that was not there.
    if (entryOf(PlantExibition, ID) == nullptr || st.getInt(stockKey) <= 0)
        return;
    EffectHavesth();
    // Hands the plant on show back to the stock before the new one is taken. Replacing a plant
    // with its own kind at a stock of 3 goes to 4 and back to 3.
    RemoverPlanta();
    IDactual = ID;
    // The count is read again here because RemoverPlanta may just have raised it; the value tested
    // above could be one too low.
    st.setInt(stockKey, subSaturated(st.getInt(stockKey), 1));
    // Not null here: entryOf accepted this same ID above and the catalogue has not changed since.
    showPlant(*plantOnStand());
    store(IDactual);
}

void Exibidor::RemoverPlanta() {
    if (!started())
        return;
    EffectHavesth();
    if (SceneObject* shown = ObjActual.get())
        shown->destroy();
    ObjActual = nullptr;
    // Only a plant of the catalogue goes back to the stock, so removing from an empty stand, or
    // calling this twice, adds nothing. It has to run before IDactual is emptied, which names the
    // stock key.
    if (plantOnStand() != nullptr) {
        SaveStore& st = *services().store;
        const std::string stockKey = keys::plantExib(IDactual);
        st.setInt(stockKey, addSaturated(st.getInt(stockKey), 1));
    }
    IDactual = kVacio;
    // An explicit removal gives up an unreadable stored value: the empty id replaces it, and
    // GuardarExibidor writes again from here on.
    keepStoredValue_ = false;
    store(IDactual);
}

// Vendiendo is refreshed only by onFrame, so it is still true for a second call in the same frame;
// the emptied IDactual is what stops that call from paying twice.
void Exibidor::VenderPlanta() {
    if (!Vendiendo)
        return;
    const PlantsEx::Plant* plant = plantOnStand();
    if (plant == nullptr)
        return;
    SaveStore& st = *services().store;
    // The price rounded half-to-even and added in 64 bits, saturating as the wallet does:
    // exact for every whole price and every balance.
    const std::int64_t price = text::roundHalfEven(static_cast<double>(plant->PrecioVenta));
    // A price of 2.5 pays 2 and one of 3.5 pays 4.
    st.setInt(keys::kDinero, addSaturated(st.getInt(keys::kDinero), price));
    // Counts sales per kind, starting at 1 when the key is missing. The stock is left alone,
    // unlike in RemoverPlanta, because the plant left it when it was placed.
    const std::string vendKey = keys::plantVend(IDactual);
    st.setInt(vendKey, st.hasKey(vendKey) ? addSaturated(st.getInt(vendKey), 1) : 1);
    if (SceneObject* shown = ObjActual.get())
        shown->destroy();
    ObjActual = nullptr;
    // This Dinero is an object shown at the stand, apart from the balance stored under
    // keys::kDinero.
    if (Dinero)
        Dinero->instantiate(scene(), &anchor());
    IDactual = kVacio;
    store(IDactual);
}

// Writes nothing before the creation step, when IDactual does not yet hold the stored plant, nor
// while an unreadable value is being kept.
void Exibidor::GuardarExibidor() {
    if (started() && !keepStoredValue_)
        store(IDactual);
}

// The colour and the decoration are read independently, so one that does not read leaves the other
// in effect. Neither text is written back.
void Exibidor::CargarExtras() {
    SaveStore& st = *services().store;

    Colour tint = DefaultColor;
    const std::string colourKey = keys::exibidorColor(IdExibidor);
    if (st.hasKey(colourKey)) {
        const std::string stored = st.getString(colourKey);
        if (const auto read = readColourText(stored, AlphaField::Read))
            tint = *read;
        else
            warnOnce(
                colourKey, stored,
                "does not read as a colour; the stand shows its default colour and keeps the text");
    }
    if (SpriteRenderer* sr = Maceta.get())
        sr->setColour(tint);

    const std::string decoKey = keys::exibidorDeco(IdExibidor);
    SpriteRenderer* decoracion = Decoracion.get();
    if (st.hasKey(decoKey)) {
        const std::string stored = st.getString(decoKey);
        // Without a catalogue the size is 0 and no id reads. A successful read therefore also
        // proves that Deco is set and that the id is a valid index into DecoList, which the
        // picture lookup below relies on.
        const std::optional<DecoText> read =
            readDecoText(stored, Deco ? Deco->DecoList.size() : 0, AlphaField::Read);
        if (read) {
            ID_Deco = read->id;
            if (decoracion != nullptr) {
                decoracion->setColour(read->colour);
                decoracion->setSprite(Deco->DecoList[static_cast<std::size_t>(read->id)].Image);
            }
        } else {
            warnOnce(decoKey, stored,
                     "does not read as a decoration; the stand shows none and keeps the text");
            ID_Deco = -1;
            if (decoracion != nullptr)
                decoracion->setSprite(nullptr);
        }
    } else if (decoracion != nullptr) {
        // Tint and ID_Deco stay as they were; only the picture goes.
        decoracion->setSprite(nullptr);
    }

    // Comes last, once ID_Deco has its final value, and runs whether or not anything was stored.
    if (TextFama* fama = scene().findOfKind<TextFama>())
        fama->Actualizar();
}

void Exibidor::EffectHavesth() {
    if (ParticleHavehts) {
        SceneObject& copy = ParticleHavehts->instantiate(scene(), &object());
        const glm::vec3 local = copy.transform().localPosition();
        // Only the height is replaced, relative to the stand; x and z stay as the new copy has
        // them.
        copy.transform().setLocalPosition(glm::vec3(local.x, kHavehtsEffectHeight, local.z));
        if (SpriteRenderer* sr = copy.findInChildren<SpriteRenderer>(true))
            sr->setMaterialColour(SpriteRenderer::kEmissionColour, ColorHavehts);
    }
    // Outside the particle test, so the sound plays even on a stand with no particle set.
    playOnEfecct(scene(), SoundHavehts);
}

// Only the effect: C tints the glow of the particle copy, while the pot's own colour and its
// stored text stay as they are. CargarExtras is what applies a stored colour to the pot.
void Exibidor::EffectColorChangue(Colour C) {
    if (Log* log = services().log)
        log->info("Yeah ! my color changed  ....  ID: " + text::formatInt(IdExibidor));
    if (ParticleColor) {
        SceneObject& copy = ParticleColor->instantiate(scene(), &object());
        if (SpriteRenderer* sr = copy.findInChildren<SpriteRenderer>(true))
            sr->setMaterialColour(SpriteRenderer::kEmissionColour, C);
    }
    playOnEfecct(scene(), SoundColor);
}

} // namespace greenrow
