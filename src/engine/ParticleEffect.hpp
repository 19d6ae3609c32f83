// ParticleEffect: the data of a particle burst (watering drops, a sale's sparkle) that the
// platform draws. It emits for `duration`, each particle lives `lifetime`, and when the
// last one is gone the effect removes its object (or just stops). The game's emission
// tint goes on the effect object's SpriteRenderer material ("_EmisColor").
#pragma once

#include "engine/Colour.hpp"
#include "engine/Component.hpp"
#include "engine/Sprite.hpp"

namespace greenrow {

class ParticleEffect final : public Component {
public:
    float duration = 1.0f; // seconds of emission
    float lifetime = 1.0f; // seconds each particle lives
    int count = 12;        // particles over the whole emission
    float speed = 1.0f;    // world units per second
    float size = 0.2f;     // world units
    Colour startColour;
    Colour endColour;
    SpriteRef sprite;
    float gravity = 0.0f; // world units per second squared, downward
    bool destroyObjectWhenDone = true;
    // Emits for ever (an indicator's sparkle): never finishes, age keeps growing.
    bool loop = false;

    // Seconds since the effect started (frame time summed).
    float age() const { return age_; }
    bool emitting() const { return loop || age_ < duration; }
    bool finished() const { return !loop && age_ >= duration + lifetime; }
    // Plays again from the start.
    void restart();

protected:
    void onFrame() override;

private:
    float age_ = 0.0f;
};

} // namespace greenrow
