// AnimatorLook: the sway, walk, hop, slide, pulse and pop-in curves, from the animator's
// parameters.
#include "platform/sdl/AnimatorLook.hpp"

#include "engine/Animator.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace greenrow {

namespace {

constexpr float kPi = 3.14159265358979f;

bool usable(const Animator* animator) {
    return animator != nullptr && animator->alive() && animator->enabled();
}

float smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// A curve through (time, value) keys, eased between each pair, so it starts and ends at rest.
template <std::size_t N> float keyed(const std::array<glm::vec2, N>& keys, float t) {
    for (std::size_t i = 1; i < N; ++i)
        if (t <= keys[i].x) {
            const glm::vec2 a = keys[i - 1];
            const glm::vec2 b = keys[i];
            return a.y + (b.y - a.y) * smooth((t - a.x) / (b.x - a.x));
        }
    return keys[N - 1].y;
}

// The player asked for the decoration to keep still (Motion).
bool still(const Animator& animator) {
    return reducedMotion(animator.services());
}

bool firstPlay(const Animator& animator, std::string_view name) {
    for (const auto& p : animator.parameters())
        if (p.name == name)
            return p.playing && !p.replay;
    return false;
}

// The hop of a purchase at `t` of its motion: crouch, spring up stretched, land squashed,
// settle.
AnimatorLook::Sway hop(float t) {
    static constexpr std::array<glm::vec2, 6> kSquash{
        {{0.0f, 0.0f}, {0.2f, -1.0f}, {0.34f, 0.8f}, {0.6f, 0.0f}, {0.7f, -0.7f}, {1.0f, 0.0f}}};
    AnimatorLook::Sway s;
    const float squash = AnimatorLook::kHopSquash * keyed(kSquash, t);
    s.scale = {1.0f - 0.6f * squash, 1.0f + squash};
    // In the air from 0.2 to 0.64 of the motion, on a parabola.
    const float air = (t - 0.42f) / 0.22f;
    if (std::abs(air) < 1.0f)
        s.lift = AnimatorLook::kHopHeight * (1.0f - air * air);
    return s;
}

// The walk at `u` of a stride: up on each step, leaning onto the foot that is down.
AnimatorLook::Sway walk(float u) {
    const float step = std::sin(2.0f * kPi * u);
    AnimatorLook::Sway s;
    s.lift = AnimatorLook::kWalkBob * std::abs(step);
    s.angle = AnimatorLook::kWaddleAngle * step;
    s.scale = {1.0f - 0.012f * std::abs(step), 1.0f + 0.02f * std::abs(step)};
    return s;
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

AnimatorLook::Sway AnimatorLook::pose(const Animator* animator) {
    Sway s = sway(animator);
    if (!usable(animator))
        return s;
    Sway motion;
    if (animator->isPlaying(kBuying) && firstPlay(*animator, kBuying))
        motion = hop(std::clamp(animator->motionProgress(kBuying), 0.0f, 1.0f));
    else if (animator->isPlaying(kWalking) && !still(*animator))
        motion = walk(std::clamp(animator->motionProgress(kWalking), 0.0f, 1.0f));
    s.angle += motion.angle;
    s.scale *= motion.scale;
    s.lift += motion.lift;
    return s;
}

glm::mat4 AnimatorLook::swayMatrix(const Sway& sway, float halfHeight) {
    glm::mat4 m(1.0f);
    m = glm::translate(m, glm::vec3(0.0f, -halfHeight + 2.0f * halfHeight * sway.lift, 0.0f));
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
    bool shown = false;
    float slide = 0.0f;
    float pulse = 1.0f;
    float fade = 1.0f;
    // Kept still, a panel is there or not and a badge stands; an object still shows for as
    // long as its motion says, only without popping in.
    const bool reduced = still(*animator);
    for (const auto& p : parameters) {
        const float t = std::clamp(p.progress, 0.0f, 1.0f);
        if (reduced && (p.name == kOpen || p.name == kAlert)) {
            shown = shown || p.value || (p.playing && !p.falling);
            continue;
        }
        if (p.name == kOpen || p.name == kAlert) {
            if (!p.value && !p.playing)
                continue;
            shown = true;
            if (p.name == kOpen && p.playing && p.falling)
                slide = std::max(slide, t * t); // eases away, quickening
            else if (p.name == kOpen && p.playing && !p.replay)
                slide = std::max(slide, (1.0f - t) * (1.0f - t)); // arrives, slowing
            if (p.name == kAlert && p.playing) {
                const float swell = std::sin(kPi * t);
                pulse = 1.0f + (kPulseScale - 1.0f) * swell * swell;
                if (!p.replay)
                    fade = std::min(1.0f, t / 0.15f);
            }
            continue;
        }
        if (p.playing && !p.replay && !reduced)
            in = std::max(in, t);
        else if (p.value || p.playing)
            in = 1.0f;
    }
    if (in < 0.0f && !shown)
        return {false, 1.0f, 0.0f};
    if (in < 0.0f || in >= 1.0f) {
        Presence p;
        p.scale = pulse;
        p.alpha = fade;
        p.slide = slide;
        return p;
    }
    // A back-eased scale overshoots a touch before settling; alpha is in well before.
    const float u = in - 1.0f;
    constexpr float kBack = 1.7f;
    const float back = 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    Presence p;
    p.scale = kPopStartScale + (1.0f - kPopStartScale) * back;
    const float a = std::min(1.0f, in / 0.6f);
    p.alpha = (1.0f - (1.0f - a) * (1.0f - a)) * fade;
    p.scale *= pulse;
    p.slide = slide;
    return p;
}

AnimatorLook::Presence AnimatorLook::presence(const SceneObject& object) {
    return presence(object.getComponent<Animator>());
}

} // namespace greenrow
