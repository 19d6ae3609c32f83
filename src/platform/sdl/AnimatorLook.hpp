// AnimatorLook: how an object's Animator shows on screen, worked out from the animator's
// state alone, so drawing keeps nothing between frames and follows the engine's latching:
// a one-frame pulse still shows its whole motion. A plant being watered ("regando") sways
// about its base; an interface object carrying an animator shows only while one of its
// booleans is true or a motion plays, and pops in while its first play runs.
#pragma once

#include <glm/glm.hpp>
#include <string_view>

namespace greenrow {

class Animator;
class SceneObject;

class AnimatorLook {
public:
    static constexpr std::string_view kWatering = "regando";
    // The largest lean of the watering sway, in radians, and its largest squash.
    static constexpr float kSwayAngle = 0.12f;
    static constexpr float kSwaySquash = 0.06f;
    // A pop-in starts at this scale and alpha 0.
    static constexpr float kPopStartScale = 0.6f;

    struct Sway {
        float angle = 0.0f;    // about the axis facing the camera, counter-clockwise
        glm::vec2 scale{1.0f}; // across and up, about the base
        bool still() const { return angle == 0.0f && scale == glm::vec2(1.0f); }
    };
    // The sway of a world object at its watering motion's progress; still when none plays
    // (or the animator is null or switched off).
    static Sway sway(const Animator* animator);
    // The sway as a matrix on the sprite's local quad, whose base (bottom edge) lies at
    // y = -halfHeight: the base stays put while the rest leans and squashes.
    static glm::mat4 swayMatrix(const Sway& sway, float halfHeight);

    struct Presence {
        bool shown = true;
        float scale = 1.0f; // about the object's centre
        float alpha = 1.0f;
        bool popping() const { return shown && (scale != 1.0f || alpha != 1.0f); }
    };
    // An interface object's presence under its animator. An animator with no parameters
    // drives nothing and leaves the object as it is; a replay (the boolean still true at
    // the end of a play) shows it whole, so the pop-in is seen once.
    static Presence presence(const Animator* animator);
    // The object's own enabled animator's presence; shown whole when it has none.
    static Presence presence(const SceneObject& object);
};

} // namespace greenrow
