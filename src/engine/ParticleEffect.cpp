// ParticleEffect: ages by frame time and cleans up after its last particle is gone, so a
// burst spawned per watering never piles up in the scene.
#include "engine/ParticleEffect.hpp"

#include "engine/SceneObject.hpp"

namespace greenrow {

void ParticleEffect::restart() {
    age_ = 0.0f;
}

void ParticleEffect::onFrame() {
    if (finished())
        return;
    age_ += frameTime();
    if (finished() && destroyObjectWhenDone)
        object().destroy();
}

} // namespace greenrow
