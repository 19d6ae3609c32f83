// AddSoundAllBtn: every button of the scene, shown or not, clicks when pressed. Buttons are
// looked for at creation and every 5 s, so those made later click too; each gets the click
// handler once, and no button is switched on or off to attach it.
#pragma once

#include "engine/Audio.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <vector>

namespace greenrow {

class Button;

class AddSoundAllBtn : public Component {
public:
    std::vector<Ref<Button>> Botones;
    ClipRef ClickSound;
    Ref<AudioSource> Repro;

    // The click, on the "botonesSFX" source.
    void ActivateSound();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void AddSound();

    float TimeReload = 0.0f;
    // Buttons already carrying the handler (destroyed ones read empty and are dropped).
    std::vector<Ref<Button>> attached_;
};

} // namespace greenrow
