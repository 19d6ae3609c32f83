// AnimatorLook: the sway and pop-in curves, from the animator's parameters.
#include "platform/sdl/AnimatorLook.hpp"

#include "engine/Animator.hpp"
#include "engine/SceneObject.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace greenrow {

namespace {

constexpr float kPi = 3.14159265358979f;

bool usable(const Animator* animator) {
    return animator != nullptr && animator->alive() && animator->enabled();
}

} // namespace

AnimatorLook::Sway AnimatorLook::sway(const Animator* animator) {
    if (!usable(animator) || !animator->isPlaying(kWatering))
        return {};
    const float t = std::clamp(animator->motionProgress(kWatering), 0.0f, 1.0f);
    // Two swings that grow and settle within the motion, so it starts and ends at rest
    // and a watering never makes the plant jump.
    const float envelope = std::sin(kPi * t);
    const float swing = 2.0f * kPi * 2.0f * t;
    Sway s;
    s.angle = kSwayAngle * envelope * std::sin(swing);
    const float squash = kSwaySquash * envelope * std::cos(swing);
    // Squashed down it spreads a little, stretched up it narrows.
    s.scale = {1.0f + 0.6f * squash, 1.0f - squash};
    return s;
}

glm::mat4 AnimatorLook::swayMatrix(const Sway& sway, float halfHeight) {
    glm::mat4 m(1.0f);
    m = glm::translate(m, glm::vec3(0.0f, -halfHeight, 0.0f));
    m = glm::rotate(m, sway.angle, glm::vec3(0.0f, 0.0f, 1.0f));
    m = glm::scale(m, glm::vec3(sway.scale, 1.0f));
    m = glm::translate(m, glm::vec3(0.0f, halfHeight, 0.0f));
    return m;
}

AnimatorLook::Presence AnimatorLook::presence(const Animator* animator) {
    if (!usable(animator))
        return {};
    const auto parameters = animator->parameters();
    if (parameters.empty())
        return {};
    // The furthest any shown parameter has come through its pop-in (1: fully in).
    float in = -1.0f;
    for (const auto& p : parameters) {
        if (p.playing && !p.replay)
            in = std::max(in, std::clamp(p.progress, 0.0f, 1.0f));
        else if (p.value || p.playing)
            in = 1.0f;
    }
    if (in < 0.0f)
        return {false, 1.0f, 0.0f};
    // A back-eased scale overshoots a touch before settling; alpha is in well before.
    const float u = in - 1.0f;
    constexpr float kBack = 1.7f;
    const float back = 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    Presence p;
    p.scale = kPopStartScale + (1.0f - kPopStartScale) * back;
    const float a = std::min(1.0f, in / 0.6f);
    p.alpha = 1.0f - (1.0f - a) * (1.0f - a);
    return p;
}

AnimatorLook::Presence AnimatorLook::presence(const SceneObject& object) {
    return presence(object.getComponent<Animator>());
}

} // namespace greenrow
