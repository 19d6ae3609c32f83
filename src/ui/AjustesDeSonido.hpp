// AjustesDeSonido: the settings' music and sound switches. Each is stored ("musica",
// "sonido": 0 off, 1 or absent on) and applied through the audio output at once and at
// every start, on either scene; each switch's caption says its state in the player's
// language. Off silences what is heard only: music still changes pieces, effects still run
// their course, so nothing of the game's timing moves.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class DoubleLenguageText;
class Image;

class AjustesDeSonido : public Component {
public:
    // The switches' captions; none where the scene has no switches (the title).
    Ref<DoubleLenguageText> TextoMusica;
    Ref<DoubleLenguageText> TextoSonido;
    // The switches' pictures, faded while off.
    Ref<Image> IconoMusica;
    Ref<Image> IconoSonido;

    void CambiarMusica();
    void CambiarSonido();

protected:
    void onCreate() override;

private:
    void apply();
};

} // namespace greenrow
