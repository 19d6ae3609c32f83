// Camera: the projection's values kept usable whatever the scene data says.
#include "engine/Camera.hpp"

#include <algorithm>
#include <cmath>

namespace greenrow {

float Camera::safeFieldOfViewRadians() const {
    const float degrees =
        std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 40.0f;
    return degrees * 3.14159265358979f / 180.0f;
}

float Camera::safeNearClip() const {
    return std::isfinite(nearClip) && nearClip > 0.001f ? nearClip : 0.001f;
}

float Camera::safeFarClip() const {
    const float nearPlane = safeNearClip();
    return std::isfinite(farClip) && farClip > nearPlane ? farClip : nearPlane + 1000.0f;
}

} // namespace greenrow
