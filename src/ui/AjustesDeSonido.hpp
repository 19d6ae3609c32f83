// AjustesDeSonido: the settings' music and sound, a switch and a volume each. A volume is
// stored in percent ("volumenMusica", "volumenSonido": 0..100, absent 100), a switch as it
// always was ("musica", "sonido": 0 off, 1 or absent on), and a kind is heard at its volume
// while its switch is on: a save from before the volumes means what it meant, a muted one
// staying silent until the player sets a volume. Moving a slider turns its switch on (off at
// 0); a switch turned on at volume 0 brings the volume back to half. Applied through the
// audio output at once and at every start, on either scene. Each switch's caption says its
// state in the player's language; each slider and the percentage beside it show what is
// heard. Silence stops only what is heard: music still changes pieces, effects still run
// their course, so nothing of the game's timing moves.
#pragma once

#include "engine/Audio.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <cstdint>

namespace greenrow {

class DoubleLenguageText;
class Image;
class SaveStore;
class Slider;
class TextLabel;

class AjustesDeSonido : public Component {
public:
    // The sliders' steps (0..kPasos), of 100 / kPasos percent each.
    static constexpr int kPasos = 10;
    // The volume a switch turned on at 0 brings back, in percent.
    static constexpr std::int32_t kVolumenAlEncender = 50;

    // The switches' captions; none where the scene has no settings (the title).
    Ref<DoubleLenguageText> TextoMusica;
    Ref<DoubleLenguageText> TextoSonido;
    // The switches' pictures, faded while off.
    Ref<Image> IconoMusica;
    Ref<Image> IconoSonido;
    // The volumes, in steps, and the percentage heard beside each.
    Ref<Slider> VolumenMusica;
    Ref<Slider> VolumenSonido;
    Ref<TextLabel> PorcentajeMusica;
    Ref<TextLabel> PorcentajeSonido;

    void CambiarMusica();
    void CambiarSonido();
    // A slider moved to `paso` of kPasos.
    void VolumenDeMusica(float paso);
    void VolumenDeSonido(float paso);

    // The percentage of a kind the stored settings make heard.
    static std::int32_t Oido(const SaveStore& store, SoundKind kind);

protected:
    void onCreate() override;

private:
    void apply();
};

} // namespace greenrow
