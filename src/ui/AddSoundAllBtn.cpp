// AddSoundAllBtn: scan, attach once, click.
#include "ui/AddSoundAllBtn.hpp"

#include "engine/Scene.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Button.hpp"
#include "state/Keys.hpp"

#include <algorithm>

namespace greenrow {

namespace {
std::vector<Ref<Button>> allButtons(const Scene& scene) {
    std::vector<Ref<Button>> out;
    for (Button* b : scene.findAllOfKind<Button>(/*includeInactive=*/true))
        out.emplace_back(b);
    return out;
}
} // namespace

void AddSoundAllBtn::onCreate() {
    if (SceneObject* source = scene().findWithTag(tags::kBotonesSFX))
        Repro = source->getComponent<AudioSource>();
    Botones = allButtons(scene());
    AddSound();
}

void AddSoundAllBtn::onFrame() {
    // TimeReload starts at 0, so the first frame with a positive frame time scans again right
    // after onCreate. The reset drops any overshoot: at -0.02 the next wait is still a full 5 s.
    TimeReload -= frameTime();
    if (TimeReload < 0.0f) {
        TimeReload = 5.0f;
        Botones = allButtons(scene());
        AddSound();
    }
}

void AddSoundAllBtn::AddSound() {
    std::erase_if(attached_, [](const Ref<Button>& b) { return !b; });
    for (const Ref<Button>& boton : Botones) {
        if (!boton)
            continue;
        // Each scan returns the earlier buttons again; without this check they would gain another
        // listener every pass, and one press would run ActivateSound several times.
        if (std::find(attached_.begin(), attached_.end(), boton) != attached_.end())
            continue;
        // Through a handle: the button may outlive this component.
        Ref<AddSoundAllBtn> self(this);
        boton->onClick().addListener([self] {
            if (self)
                self->ActivateSound();
        });
        attached_.push_back(boton);
    }
}

void AddSoundAllBtn::ActivateSound() {
    // No "botonesSFX" source in the scene: a silent press.
    if (!Repro)
        return;
    // Loop and clip are set on every press, so a changed ClickSound is picked up by the next one,
    // whatever the source held before.
    Repro->setLoop(false);
    Repro->setClip(ClickSound);
    Repro->play();
}

} // namespace greenrow
