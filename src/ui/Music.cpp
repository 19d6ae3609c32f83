// Music: one random piece after another, the same one possibly twice in a row.
#include "ui/Music.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"

namespace greenrow {

void Music::onCreate() {
    Audio = object().getComponent<AudioSource>();
}

void Music::onFrame() {
    if (!Audio || Audio->isPlaying() || clip.empty())
        return;
    const auto count = static_cast<std::int32_t>(clip.size());
    Audio->setClip(clip[static_cast<std::size_t>(services().random->range(0, count))]);
    Audio->play();
}

} // namespace greenrow
