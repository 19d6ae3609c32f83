// AnimatorLook: how an object's Animator shows on screen, worked out from the animator's
// state alone, so drawing keeps nothing between frames and follows the engine's latching:
// a one-frame pulse still shows its whole motion. In the world, a plant being watered
// ("regando") sways about its base, a figure walking ("Caminando") bobs and waddles, and a
// buyer ("comprar") hops once with a squash and a stretch. An interface object carrying an
// animator shows only while one of its booleans is true or a motion plays: a panel
// ("Abierto") slides in from its side of the screen and out again on its fall motion, a
// badge ("Alerta") pulses, and anything else pops in while its first play runs. With reduced
// motion (the scene's Motion) what only decorates keeps still: a panel is there at once and
// gone at once, a badge shows without pulsing, nothing pops in and a walk does not bob;
// the watering sway and the purchase hop, which answer the player, still play.
#pragma once

#include <glm/glm.hpp>
#include <string_view>

namespace greenrow {

class Animator;
class SceneObject;

class AnimatorLook {
public:
    static constexpr std::string_view kWatering = "regando";
    static constexpr std::string_view kWalking = "Caminando";
    static constexpr std::string_view kBuying = "comprar";
    static constexpr std::string_view kOpen = "Abierto";
    static constexpr std::string_view kAlert = "Alerta";
    // The largest lean of the watering sway, in radians, and its largest squash.
    static constexpr float kSwayAngle = 0.12f;
    static constexpr float kSwaySquash = 0.06f;
    // A walk's bob (a share of the figure's height) and waddle (radians) at their largest;
    // one play of the walking motion is one stride of two steps.
    static constexpr float kWalkBob = 0.025f;
    static constexpr float kWaddleAngle = 0.06f;
    // The purchase hop's height, a share of the figure's height, and its deepest squash.
    static constexpr float kHopHeight = 0.12f;
    static constexpr float kHopSquash = 0.1f;
    // A pop-in starts at this scale and alpha 0.
    static constexpr float kPopStartScale = 0.6f;
    // A badge's pulse peaks at this scale halfway through each play of its motion.
    static constexpr float kPulseScale = 1.12f;

    struct Sway {
        float angle = 0.0f;    // about the axis facing the camera, counter-clockwise
        glm::vec2 scale{1.0f}; // across and up, about the base
        float lift = 0.0f;     // the base raised by this share of the sprite's height
        bool still() const { return angle == 0.0f && scale == glm::vec2(1.0f) && lift == 0.0f; }
    };
    // The sway of a world object at its watering motion's progress; still when none plays
    // (or the animator is null or switched off).
    static Sway sway(const Animator* animator);
    // Everything a world object's animator does to its sprite: the watering sway, the walk
    // and the purchase hop (which takes over from the walk while it plays), combined.
    static Sway pose(const Animator* animator);
    // The sway as a matrix on the sprite's local quad, whose base (bottom edge) lies at
    // y = -halfHeight: the base stays put (or is lifted) while the rest leans and squashes.
    static glm::mat4 swayMatrix(const Sway& sway, float halfHeight);

    struct Presence {
        bool shown = true;
        float scale = 1.0f; // about the object's centre
        float alpha = 1.0f;
        float slide = 0.0f; // 0 in place .. 1 wholly off its side of the screen
        bool popping() const { return shown && (scale != 1.0f || alpha != 1.0f); }
    };
    // An interface object's presence under its animator. An animator with no parameters
    // drives nothing and leaves the object as it is; a replay (the boolean still true at
    // the end of a play) shows it whole, so the pop-in is seen once. A panel slides in
    // over the first play of its open motion and out over its fall motion; a badge pulses
    // over every play of its alert motion, fading in over the start of the first.
    static Presence presence(const Animator* animator);
    // The object's own enabled animator's presence; shown whole when it has none.
    static Presence presence(const SceneObject& object);
};

} // namespace greenrow
