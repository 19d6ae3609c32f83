// DateMacetas and Maceta: the pot record text, loading and restoring the pot's plant,
// planting, unplanting, reviving, the refresh of decorations, colour and cover, the periodic
// and closing saves, and the pot's effects.
#include "garden/DateMacetas.hpp"

#include "engine/Audio.hpp"
#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/Services.hpp"
#include "engine/SpriteRenderer.hpp"
#include "garden/AllPlants.hpp"
#include "garden/MacetaPlant.hpp"
#include "garden/Planta.hpp"
#include "records/AllDeco.hpp"
#include "records/DecoText.hpp"
#include "state/Keys.hpp"
#include "state/NameId.hpp"

#include <vector>

namespace greenrow {

namespace {

// U+00BA in UTF-8: the record's field separator.
constexpr std::string_view kFieldSeparator = "\xC2\xBA";
// Text stored for a place with no decoration. It is written when a key is missing and compared as
// text in showDecoration, so "0" never reaches readDecoText as an id.
constexpr std::string_view kNoDeco = "0";
constexpr float kFullWater = 100.0f;

// Empty parts are kept, so a blank field still holds its position, and text without the separator
// comes back as one part. The parts are views into `text`, which must outlive them. The separator
// must not be empty, or `start` would never advance.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

} // namespace

// Writes eight fields in a fixed order that fromText reads back by position, so a change to the
// order here must be made there too, and records already stored would then read differently.
std::string Maceta::toText() const {
    std::string out = text::formatBool(Vacio);
    const auto field = [&out](std::string_view value) {
        out.append(kFieldSeparator);
        out.append(value);
    };
    field(text::formatInt(IdPlant));
    field(FechaFin);
    field(text::formatStoredFloat(Vida));
    field(text::formatStoredFloat(Agua));
    field(text::formatStoredFloat(Fertilizante));
    field(text::formatStoredFloat(FactoMultVida));
    field(HoraGuardado.defaultText());
    return out;
}

std::optional<Maceta> Maceta::fromText(std::string_view text) {
    const std::vector<std::string_view> parts = split(text, kFieldSeparator);
    // Extra fields after the eighth are ignored; fewer than eight make the whole record
    // unreadable.
    if (parts.size() < 8)
        return std::nullopt;
    const auto vacio = text::parseBool(parts[0]);
    const auto idPlant = text::parseInt(parts[1]);
    const auto vida = text::parseFloat(parts[3]);
    const auto agua = text::parseFloat(parts[4]);
    const auto fertilizante = text::parseFloat(parts[5]);
    const auto factor = text::parseFloat(parts[6]);
    const auto guardado = CalendarTime::parse(parts[7]);
    // All or nothing: one bad field rejects the record, so no pot starts from a mix of stored and
    // default values. The end time, parts[2], is not checked here; Cargarplanta gets it as text
    // and may still refuse it.
    if (!vacio || !idPlant || !vida || !agua || !fertilizante || !factor || !guardado)
        return std::nullopt;
    Maceta m;
    m.Vacio = *vacio;
    m.IdPlant = *idPlant;
    m.FechaFin = std::string(parts[2]);
    m.Vida = *vida;
    m.Agua = *agua;
    m.Fertilizante = *fertilizante;
    m.FactoMultVida = *factor;
    m.HoraGuardado = *guardado;
    return m;
}

// Looks in three places in turn: the plant remembered by Actualizar, the holder, then the pot's
// children.
Planta* DateMacetas::livePlant() const {
    if (Planta* p = PlantaInterna.get())
        return p;
    // With a holder its answer is final, even when it is null; the children are searched only on a
    // pot without one.
    if (const greenrow::MacetaPlant* holder = MacetaPlant.get())
        return holder->livePlant();
    return object().findInChildren<Planta>(true);
}

SceneObject* DateMacetas::plantParent() const {
    if (const greenrow::MacetaPlant* holder = MacetaPlant.get())
        if (SceneObject* pos = holder->PosPlanta.get())
            return pos;
    return &object();
}

// The order matters: the id comes first because the position and the store keys are built from it,
// and CargarMaceta comes last because restoring a plant needs the id, the plant list and the
// holder.
void DateMacetas::onCreate() {
    SaveStore& store = *services().store;
    // The object's name decides which records the pot owns, so renaming it in the scene points it
    // at another pot's data. Without an id in the name, IdMaceta keeps the value it had.
    if (const auto id = idFromName(object().name()))
        IdMaceta = *id;
    else if (Log* log = services().log)
        log->warning("pot object \"" + object().name() + "\" carries no id in its name");
    Sr = object().getComponent<SpriteRenderer>();

    glm::vec3 position = transform().position();
    // Eight units per pot, the step ControlMacetas glides by in the other direction: pot 3 stands
    // at x = 24 and the row's target for position 3 is x = -24.
    position.x = static_cast<float>(std::int64_t{IdMaceta} * 8);
    transform().setPosition(position);

    const std::string decoKey = keys::macetaNumeroDeco(IdMaceta);
    if (store.hasKey(decoKey)) {
        Datos1 = store.getString(decoKey);
    } else {
        Datos1 = std::string(kNoDeco);
        store.setString(decoKey, kNoDeco);
    }

    SceneObject* lista = scene().findWithTag(tags::kListaDePlantas);
    Plantas = lista != nullptr ? lista->getComponent<AllPlants>() : nullptr;
    MacetaPlant = object().getComponent<greenrow::MacetaPlant>();

    // ControlMacetas seeds the same key with the same value, so it does not matter which of them
    // is created first.
    if (store.hasKey(keys::kNumeroMacetas)) {
        NumMacetas = store.getInt(keys::kNumeroMacetas);
    } else {
        NumMacetas = 1;
        store.setInt(keys::kNumeroMacetas, 1);
    }

    CargarMaceta();
}

void DateMacetas::onClosing() {
    // The store must hold what the player saw last; GuardarMacetaActual keeps a record that
    // is not yet ours to overwrite (unreadable, or a restored plant not yet run).
    if (started())
        GuardarMacetaActual();
}

void DateMacetas::CargarMaceta() {
    SaveStore& store = *services().store;
    const std::string key = keys::macetaNumero(IdMaceta);
    if (!store.hasKey(key)) {
        GuardarMacetaActual();
        return;
    }
    const std::string stored = store.getString(key);
    const std::optional<Maceta> read = Maceta::fromText(stored);
    if (!read) {
        keepUnreadableRecord(stored);
        return;
    }
    Date = *read;
    // Only an empty pot takes its fertiliser back from the record; in a planted one it was already
    // spent by Plantar.
    if (Date.Vacio) {
        PorcentajeAbono = Date.Fertilizante;
        return;
    }
    // Date must be filled before this call, which reads it. On failure it is cleared again, so the
    // refused plant's values do not linger in a pot that now counts as empty.
    if (!restorePlant()) {
        Date = Maceta{};
        keepUnreadableRecord(stored);
    }
}

// Fails when the id has no template, the copy holds no Planta, or Cargarplanta refuses the values.
// A copy already made is destroyed, so a failure leaves no plant behind.
bool DateMacetas::restorePlant() {
    const Template* kind = Plantas ? Plantas->plantTemplate(Date.IdPlant) : nullptr;
    if (kind == nullptr)
        return false;
    SceneObject& copy = kind->instantiate(scene(), plantParent());
    Planta* p = copy.findInChildren<Planta>(true);
    if (p == nullptr || !p->Cargarplanta(Date.Vida, Date.Agua, Date.FechaFin, Date.FactoMultVida,
                                         Date.HoraGuardado)) {
        copy.destroy();
        return false;
    }
    // Remembered so that GuardarMacetaActual holds off until this plant has run a frame.
    restoredPlant_ = p;
    return true;
}

void DateMacetas::keepUnreadableRecord(const std::string& text) {
    // Never crash and never lose progress: start empty, but leave the text for the player
    // (or a fix) until the pot is used.
    recordUnreadable_ = true;
    if (Log* log = services().log)
        log->warning("pot " + text::formatInt(IdMaceta) + ": the stored record \"" + text +
                     "\" does not read; the pot starts empty and the record is kept");
}

void DateMacetas::GuardarMacetaActual() {
    // Before the creation step the pot's id and record are not known: a save then would
    // write over pot 0's record.
    if (!started() || recordUnreadable_)
        return;
    Planta* p = livePlant();
    // A restored plant that has not run yet holds unclamped values and the template's life
    // factor, not the saved one: the record it came from is still the truth.
    if (p != nullptr && p == restoredPlant_.get() && !p->hasRunFrameStep())
        return;
    // IdPlant is not refreshed from the plant: it stays as Plantar or the stored record set it.
    if (p != nullptr) {
        Date.FechaFin = p->ObtenerFechaFin();
        Date.Vida = p->VidaPlanta;
        Date.Agua = p->NivelAgua;
        Date.FactoMultVida = p->FactMultVida;
        Date.Vacio = false;
    } else {
        Date.Vacio = true;
        Date.FechaFin = kEmptyEndTime;
        Date.Vida = 0.0f;
        Date.Agua = 0.0f;
    }
    Date.Fertilizante = PorcentajeAbono;
    // Whole seconds only. On the next load this time is handed to Cargarplanta with the other
    // saved values.
    Date.HoraGuardado = services().clock->now().withoutFraction();
    services().store->setString(keys::macetaNumero(IdMaceta), Date.toText());
}

void DateMacetas::Plantar(std::int32_t id) {
    // Before the creation step the stored plant has not been restored yet.
    if (!started())
        return;
    recordUnreadable_ = false;
    // The holder's flag lags a frame; a second press in the same frame must not plant twice.
    if (livePlant() == nullptr) {
        if (const Template* kind = Plantas ? Plantas->plantTemplate(id) : nullptr) {
            SceneObject& copy = kind->instantiate(scene(), plantParent());
            if (Planta* p = copy.findInChildren<Planta>(true)) {
                // The plant must receive the fertiliser before it is zeroed below. With 25 applied
                // to an empty pot, the record holds 25, PlantarP gets 25, and the save at the end
                // writes 0, so the next plant cannot use it again.
                p->PlantarP(PorcentajeAbono);
                Date.IdPlant = id;
                Date.Vacio = false;
                Date.FechaFin = p->ObtenerFechaFin();
                Date.Vida = p->VidaPlanta;
                Date.Agua = p->NivelAgua;
                Date.Fertilizante = 0.0f;
                PorcentajeAbono = 0.0f;
            } else {
                copy.destroy();
            }
        }
    }
    GuardarMacetaActual();
}

// The loop relies on livePlant no longer returning a plant once it is destroyed; otherwise it
// would not end.
void DateMacetas::DestruirPlanta() {
    // Every live plant goes, an orphan of an older fault included.
    while (Planta* p = livePlant()) {
        // A Planta sitting on the pot's own object is left alone, since destroying its object
        // would destroy the pot.
        if (&p->object() == &object())
            break;
        p->object().destroy();
    }
}

// Fertiliser is left as it is: PorcentajeAbono is not touched, and the save writes it with the
// emptied pot.
void DateMacetas::Desplantar() {
    if (!started())
        return;
    recordUnreadable_ = false;
    DestruirPlanta();
    Date.FechaFin = kEmptyEndTime;
    Date.Vida = 0.0f;
    Date.Agua = 0.0f;
    GuardarMacetaActual();
}

// Acts only on a dead plant. Life returns to the value it was planted with and water to full;
// Muerta itself is not changed here.
void DateMacetas::Revivir() {
    if (!started())
        return;
    recordUnreadable_ = false;
    Planta* p = livePlant();
    if (p == nullptr || !p->Muerta)
        return;
    p->VidaPlanta = p->VidaPlanta_Plantada;
    p->NivelAgua = kFullWater;
    GuardarMacetaActual();
}

// Replaces the amount, does not add to it: 30 followed by 20 leaves 20.
void DateMacetas::AplicarAbono(float Porcentaje) {
    recordUnreadable_ = false;
    PorcentajeAbono = Porcentaje;
    // Paid for already: a kill before the next periodic save must not lose it.
    GuardarMacetaActual();
}

void DateMacetas::warnOnce(const std::string& what, const std::string& text) {
    // Actualizar runs about every 1.1 s and would log the same bad text each time. The text is
    // part of the key, so a different bad value under the same store key is still reported.
    if (!warned_.insert(what + '\n' + text).second)
        return;
    if (Log* log = services().log)
        log->warning("pot " + text::formatInt(IdMaceta) + ": the " + what + " \"" + text +
                     "\" does not read; it is not shown and the text is kept");
}

// `idDeco` changes only when the text reads; for "0" or unreadable text it keeps its last value,
// though the picture is gone.
void DateMacetas::showDecoration(const std::string& datos, std::int32_t place, std::int32_t& idDeco,
                                 SpriteRenderer* image) {
    if (datos == kNoDeco) {
        // The tint stays as it was; only the picture goes.
        if (image != nullptr)
            image->setSprite(nullptr);
        return;
    }
    const std::optional<DecoText> read =
        readDecoText(datos, Decos ? Decos->DecoList.size() : 0, AlphaField::One);
    if (!read) {
        warnOnce("decoration under \"" + keys::macetaNumeroDeco(IdMaceta, place) + "\"", datos);
        if (image != nullptr)
            image->setSprite(nullptr);
        return;
    }
    idDeco = read->id;
    if (image != nullptr) {
        // Decos and the index are used unchecked, so this relies on readDecoText refusing any id
        // outside the count it was given, which is 0 when Decos is null.
        image->setSprite(Decos->DecoList[static_cast<std::size_t>(read->id)].Image);
        image->setColour(read->colour);
    }
}

// Called by the row's refresh and its navigation, not by the pot's own frame step. It reads
// everything from the store again, so a decoration or colour written there shows at the next
// refresh.
void DateMacetas::Actualizar() {
    if (!started())
        return; // the pot's id is not known yet
    SaveStore& store = *services().store;
    const std::string k1 = keys::macetaNumeroDeco(IdMaceta, 1);
    const std::string k2 = keys::macetaNumeroDeco(IdMaceta, 2);
    const std::string kc = keys::macetaNumeroColor(IdMaceta);

    const auto readDeco = [&store](const std::string& key) {
        if (store.hasKey(key))
            return store.getString(key);
        store.setString(key, kNoDeco);
        return std::string(kNoDeco);
    };
    Datos1 = readDeco(k1);
    Datos2 = readDeco(k2);
    if (store.hasKey(kc)) {
        ColorDatos = store.getString(kc);
    } else {
        // A pot with no stored colour gets its default one, opaque, and stores it, so later
        // refreshes read it back like a chosen colour.
        ColorDatos = writeColourText(Colour{DefaultColor.r, DefaultColor.g, DefaultColor.b, 1.0f});
        store.setString(kc, ColorDatos);
    }

    showDecoration(Datos1, 1, IdDeco1, DecoImage1.get());
    showDecoration(Datos2, 2, IdDeco2, DecoImage2.get());

    if (const auto tint = readColourText(ColorDatos, AlphaField::One)) {
        if (SpriteRenderer* sr = Sr.get())
            sr->setColour(*tint);
    } else {
        // The pot keeps the tint it already had.
        warnOnce("colour under \"" + kc + "\"", ColorDatos);
    }

    if (!PlantaInterna)
        if (Planta* p = MacetaPlant ? MacetaPlant->livePlant() : nullptr)
            PlantaInterna = p;

    NumMacetas = store.getInt(keys::kNumeroMacetas);
    // The pot on offer is uncovered too. With 2 owned, pots 0 and 1 are the player's, pot 2 is for
    // sale and uncovered, and pot 3 is the first one covered.
    Unlook = !(IdMaceta > NumMacetas);
    if (SceneObject* cover = Lookmaceta.get())
        cover->setActive(!Unlook);

    // One frame time per refresh, and back to 0, not to the configured start.
    Time_Save = Time_Save - frameTime();
    // Only refreshes count down. At 60 frames a second each takes off about 0.017, so from 0 it
    // needs some 180 refreshes, over three minutes at one per 1.1 s. Changes that must not wait
    // call GuardarMacetaActual themselves.
    if (Time_Save < -3.0f) {
        GuardarMacetaActual();
        Time_Save = 0.0f;
    }
}

void DateMacetas::EffectHavesth() {
    if (ParticleHavehts) {
        SceneObject& copy = ParticleHavehts->instantiate(scene(), &object());
        const glm::vec3 local = copy.transform().localPosition();
        // Only the height is forced; x and z stay as the template places them.
        copy.transform().setLocalPosition(glm::vec3(local.x, kAlturaEfecto, local.z));
        if (SpriteRenderer* sr = copy.findInChildren<SpriteRenderer>(true))
            sr->setMaterialColour(SpriteRenderer::kEmissionColour, ColorHavehts);
    }
    if (SceneObject* efecct = scene().findWithTag(tags::kEfecct))
        if (AudioSource* source = efecct->getComponent<AudioSource>()) {
            // Both pot effects use this one source, so each sets its own clip before playing.
            source->setClip(SoundHavehts);
            source->play();
        }
}

// Strictly less, unlike Unlook: with 2 owned, pot 2 is uncovered but not owned.
bool DateMacetas::owned() const {
    // The stored count is the truth, as the row reads it to place the offer.
    return std::int64_t{IdMaceta} < std::int64_t{services().store->getInt(keys::kNumeroMacetas)};
}

// Only the particles and the sound. The pot's own tint comes from the stored colour text, applied
// in Actualizar.
void DateMacetas::EffectColorChangue(Colour C) {
    if (Log* log = services().log)
        log->info("Yeah ! my color changed  ....  ID: " + text::formatInt(IdMaceta));
    if (ParticleColor) {
        SceneObject& copy = ParticleColor->instantiate(scene(), &object());
        if (SpriteRenderer* sr = copy.findInChildren<SpriteRenderer>(true))
            sr->setMaterialColour(SpriteRenderer::kEmissionColour, C);
    }
    if (SceneObject* efecct = scene().findWithTag(tags::kEfecct))
        if (AudioSource* source = efecct->getComponent<AudioSource>()) {
            source->setClip(SoundColor);
            source->play();
        }
}

} // namespace greenrow
