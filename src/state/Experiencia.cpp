// Experiencia: the level curve, the level-up reward and the level display.
#include "state/Experiencia.hpp"

#include "engine/Animator.hpp"
#include "engine/NumberText.hpp"
#include "engine/Saturate.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Keys.hpp"

#include <limits>

namespace greenrow {

namespace {
constexpr std::int32_t kNivelMaximo = 20;
constexpr float kTiempoAnimacion = 7.4f;
constexpr float kVolumenMusicaBajo = 0.4f;
constexpr float kVolumenMusica = 0.75f;
constexpr std::string_view kParamNuevo = "new";

Ref<AudioSource> sourceTagged(const Scene& scene, std::string_view tag) {
    SceneObject* o = scene.findWithTag(tag);
    return o != nullptr ? Ref<AudioSource>(o->getComponent<AudioSource>()) : Ref<AudioSource>();
}
} // namespace

std::int32_t Experiencia::experienceToExceed(std::int32_t level) {
    // level × (level + 1) is never negative and fits in 64 bits; only the × 10 can overflow.
    const std::int64_t product = std::int64_t{level} * (std::int64_t{level} + 1);
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max() / 10;
    return product > kLimit ? std::numeric_limits<std::int32_t>::max()
                            : saturateInt32(10 * product);
}

const std::string& Experiencia::titleFor(std::int32_t level) const {
    if (level >= 20)
        return NIvel20;
    if (level >= 15)
        return Nivel15;
    if (level >= 10)
        return Nivel10;
    if (level >= 5)
        return Nivel5;
    return Nivel1;
}

void Experiencia::AddXp(std::int32_t xp) {
    services().store->setFloat(keys::kExp, Exp + static_cast<float>(xp));
}

void Experiencia::Add32Xp() {
    services().store->setFloat(keys::kExp, Exp + 320.0f);
}

void Experiencia::resetExp() {
    SaveStore& store = *services().store;
    store.deleteKey(keys::kExp);
    store.deleteKey(keys::kNivel);
}

void Experiencia::onCreate() {
    music = sourceTagged(scene(), tags::kMusic);
    Repro = sourceTagged(scene(), tags::kEfecct);

    SaveStore& store = *services().store;
    if (!store.hasKey(keys::kExp))
        store.setFloat(keys::kExp, 0.0f);
    Exp = store.getFloat(keys::kExp);
    if (!store.hasKey(keys::kNivel))
        store.setInt(keys::kNivel, 1);
    Nivel = store.getInt(keys::kNivel);

    // Only "es" switches; any other language keeps the titles the scene was built with.
    if (store.hasKey(keys::kIdioma) && store.getString(keys::kIdioma) == "es") {
        Nivel1 = "Novato";
        Nivel5 = "Aprendiz";
        Nivel10 = "Granjero";
        Nivel15 = "Experto";
        NIvel20 = "Maestro";
    }
}

void Experiencia::onFrame() {
    SaveStore& store = *services().store;
    Exp = store.getFloat(expKey_);
    Nivel = store.getInt(nivelKey_);
    NextLevelExp = static_cast<float>(experienceToExceed(Nivel));

    Tiempo -= frameTime();
    if (ExpBar)
        // Level 0 (after an experience reset) has nothing to exceed: an empty bar, not 0 / 0.
        ExpBar->setSize(NextLevelExp > 0.0f ? Exp / NextLevelExp : 0.0f);

    if (Tiempo < 0.0f && AnimLevelUp)
        AnimLevelUp->setBool(kParamNuevo, false);

    if (Exp > NextLevelExp) {
        // The surplus is dropped: a large grant gives at most one level per frame.
        store.setFloat(keys::kExp, 0.0f);
        store.setInt(keys::kNivel, addSaturated(Nivel, 1));
        if (AnimLevelUp)
            AnimLevelUp->setBool(kParamNuevo, true);
        store.setInt(keys::kHojas, addSaturated(store.getInt(keys::kHojas), kHojasPorNivel));
        Tiempo = kTiempoAnimacion;
        if (Repro) {
            Repro->setClip(SoundLevelUp);
            Repro->play();
        }
    }

    // Any effect on the shared source lowers the music, not only the level-up sound.
    if (music)
        music->setVolume(Repro && Repro->isPlaying() ? kVolumenMusicaBajo : kVolumenMusica);

    // Level 20 is the top; a level-up there shows 21 for one frame before this brings it back.
    if (Nivel > kNivelMaximo)
        store.setInt(keys::kNivel, kNivelMaximo);

    if (Nivel >= 1) {
        std::string shown = titleFor(Nivel) + " Lv" + text::formatInt(Nivel);
        if (TextLevel)
            TextLevel->setText(shown);
        if (TextLvGUI)
            TextLvGUI->setText(std::move(shown));
    }
}

} // namespace greenrow
