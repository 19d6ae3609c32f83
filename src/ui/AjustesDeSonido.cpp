// AjustesDeSonido: a stored switch and volume per kind of sound, applied to the output and
// shown on the settings.
#include "ui/AjustesDeSonido.hpp"

#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Keys.hpp"
#include "widgets/DoubleLenguageText.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace greenrow {

namespace {

constexpr Colour kFaded{1, 1, 1, 0.4f};
// Full volume in percent, and the divisor that turns a percentage into an output level or slider
// steps.
constexpr std::int32_t kEntero = 100;

struct Claves {
    std::string_view interruptor;
    std::string_view volumen;
};

// Every kind other than Music shares the effects keys.
Claves clavesDe(SoundKind kind) {
    return kind == SoundKind::Music ? Claves{keys::kMusica, keys::kVolumenMusica}
                                    : Claves{keys::kSonido, keys::kVolumenSonido};
}

// Absent means on: a new player hears the game.
bool on(const SaveStore& store, std::string_view key) {
    return !store.hasKey(key) || store.getInt(key) != 0;
}

// Absent means whole; an edited save's value is brought into range.
std::int32_t volumen(const SaveStore& store, std::string_view key) {
    return store.hasKey(key) ? std::clamp(store.getInt(key), 0, kEntero) : kEntero;
}

// Looks at the switch alone, not at what is heard. Switching off leaves the volume stored, so 30
// comes back as 30; a stored 0 would leave the kind silent though switched on, so it is replaced.
void flip(SaveStore& store, SoundKind kind) {
    const Claves k = clavesDe(kind);
    if (on(store, k.interruptor)) {
        store.setInt(k.interruptor, 0);
        return;
    }
    store.setInt(k.interruptor, 1);
    if (volumen(store, k.volumen) == 0)
        store.setInt(k.volumen, AjustesDeSonido::kVolumenAlEncender);
}

void slide(SaveStore& store, SoundKind kind, float paso) {
    // NaN would pass through the clamp and has no meaningful rounding, so a non-finite step leaves
    // the store as it was.
    if (!std::isfinite(paso))
        return;
    const Claves k = clavesDe(kind);
    const auto pasos = static_cast<float>(AjustesDeSonido::kPasos);
    // Clamped before scaling: step 3 gives 3 * 100 / 10 = 30, and step 12 counts as 10 and gives
    // 100.
    const auto percent =
        static_cast<std::int32_t>(std::lround(std::clamp(paso, 0.0f, pasos) * kEntero / pasos));
    store.setInt(k.volumen, percent);
    store.setInt(k.interruptor, percent > 0 ? 1 : 0);
}

void show(Ref<Image>& icon, bool heard) {
    if (Image* image = icon.get())
        image->setColour(heard ? Colour::white() : kFaded);
}

// Takes the percentage heard, so a muted kind shows 0 while its stored volume stays. The slider is
// set without notifying because a notification handled as a player's move would store that 0 over
// the volume. The division is in floats: 35 percent puts the slider at 3.5.
void show(Ref<Slider>& slider, Ref<TextLabel>& label, std::int32_t heard) {
    if (Slider* s = slider.get())
        s->setValueWithoutNotify(static_cast<float>(heard) * AjustesDeSonido::kPasos / kEntero);
    if (TextLabel* t = label.get())
        t->setText(text::formatInt(heard) + " %");
}

} // namespace

// Yields 0 either for a switch that is off or for a stored volume of 0; callers cannot tell which.
std::int32_t AjustesDeSonido::Oido(const SaveStore& store, SoundKind kind) {
    const Claves k = clavesDe(kind);
    return on(store, k.interruptor) ? volumen(store, k.volumen) : 0;
}

void AjustesDeSonido::onCreate() {
    apply();
}

void AjustesDeSonido::CambiarMusica() {
    flip(*services().store, SoundKind::Music);
    apply();
}

void AjustesDeSonido::CambiarSonido() {
    flip(*services().store, SoundKind::Effects);
    apply();
}

void AjustesDeSonido::VolumenDeMusica(float paso) {
    slide(*services().store, SoundKind::Music, paso);
    apply();
}

void AjustesDeSonido::VolumenDeSonido(float paso) {
    slide(*services().store, SoundKind::Effects, paso);
    apply();
}

// Rebuilds everything from the store, so each change must be stored before this runs. Without an
// audio output the settings are still refreshed. Captions and icons follow the percentage heard,
// so a switch stored as on with volume 0 reads as off.
void AjustesDeSonido::apply() {
    const SaveStore& store = *services().store;
    const std::int32_t music = Oido(store, SoundKind::Music);
    const std::int32_t sound = Oido(store, SoundKind::Effects);
    if (AudioOutput* out = services().audio) {
        out->setLevel(SoundKind::Music, static_cast<float>(music) / kEntero);
        out->setLevel(SoundKind::Effects, static_cast<float>(sound) / kEntero);
    }
    if (DoubleLenguageText* t = TextoMusica.get())
        t->setTexts(music > 0 ? "Música: sí" : "Música: no",
                    music > 0 ? "Music: on" : "Music: off");
    if (DoubleLenguageText* t = TextoSonido.get())
        t->setTexts(sound > 0 ? "Sonido: sí" : "Sonido: no",
                    sound > 0 ? "Sound: on" : "Sound: off");
    show(IconoMusica, music > 0);
    show(IconoSonido, sound > 0);
    show(VolumenMusica, PorcentajeMusica, music);
    show(VolumenSonido, PorcentajeSonido, sound);
}

} // namespace greenrow
