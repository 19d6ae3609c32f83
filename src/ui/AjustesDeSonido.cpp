// AjustesDeSonido: a stored switch per kind of sound, applied to the output and captioned.
#include "ui/AjustesDeSonido.hpp"

#include "engine/Audio.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Image.hpp"
#include "state/Keys.hpp"
#include "widgets/DoubleLenguageText.hpp"

#include <string_view>

namespace greenrow {

namespace {

constexpr Colour kFaded{1, 1, 1, 0.4f};

void show(Ref<Image>& icon, bool on) {
    if (Image* image = icon.get())
        image->setColour(on ? Colour::white() : kFaded);
}

// Absent means on: a new player hears the game.
bool on(const SaveStore& store, std::string_view key) {
    return !store.hasKey(key) || store.getInt(key) != 0;
}

void flip(SaveStore& store, std::string_view key) {
    store.setInt(key, on(store, key) ? 0 : 1);
}

} // namespace

void AjustesDeSonido::onCreate() {
    apply();
}

void AjustesDeSonido::CambiarMusica() {
    flip(*services().store, keys::kMusica);
    apply();
}

void AjustesDeSonido::CambiarSonido() {
    flip(*services().store, keys::kSonido);
    apply();
}

void AjustesDeSonido::apply() {
    const SaveStore& store = *services().store;
    const bool music = on(store, keys::kMusica);
    const bool sound = on(store, keys::kSonido);
    if (AudioOutput* out = services().audio) {
        out->setMuted(SoundKind::Music, !music);
        out->setMuted(SoundKind::Effects, !sound);
    }
    if (DoubleLenguageText* t = TextoMusica.get())
        t->setTexts(music ? "Música: sí" : "Música: no", music ? "Music: on" : "Music: off");
    if (DoubleLenguageText* t = TextoSonido.get())
        t->setTexts(sound ? "Sonido: sí" : "Sonido: no", sound ? "Sound: on" : "Sound: off");
    show(IconoMusica, music);
    show(IconoSonido, sound);
}

} // namespace greenrow
