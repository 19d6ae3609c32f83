// Camera: the view the world is drawn through (the object tagged "MainCamera"). It looks
// along its transform's forward (+z) with a perspective of a vertical field of view; what
// lies nearer than nearClip or beyond farClip is not drawn, and the background fills the rest.
#pragma once

#include "engine/Colour.hpp"
#include "engine/Component.hpp"

namespace greenrow {

class Camera : public Component {
public:
    float fieldOfView = 40.0f; // vertical, degrees
    float nearClip = 0.3f;     // world units
    float farClip = 1000.0f;   // world units
    Colour background{0.80f, 0.93f, 0.84f, 1.0f};

    // The values the projection uses: the field of view within 1..179 degrees, a near plane
    // above zero and a far plane beyond it, so a mistyped camera still draws something.
    float safeFieldOfViewRadians() const;
    float safeNearClip() const;
    float safeFarClip() const;
};

} // namespace greenrow
