// CameraView: the perspective worked out by hand, so picking and drawing share it exactly.
#include "platform/sdl/CameraView.hpp"

#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"

#include <algorithm>
#include <cmath>

namespace greenrow {

// Members are set in the order the header declares them, so rotation_ is ready before its inverse
// and screen_ before aspect_. Holding each screen side to at least one pixel keeps that ratio from
// dividing by zero for an empty window.
CameraView::CameraView(const Camera& camera, glm::vec2 screenPixels)
    : position_(camera.transform().position()), rotation_(camera.transform().rotation()),
      inverse_(glm::inverse(rotation_)),
      screen_(std::max(1.0f, screenPixels.x), std::max(1.0f, screenPixels.y)),
      tanHalf_(std::tan(camera.safeFieldOfViewRadians() * 0.5f)), aspect_(screen_.x / screen_.y),
      near_(camera.safeNearClip()), far_(camera.safeFarClip()), background_(camera.background) {}

std::optional<CameraView> CameraView::of(const Scene& scene, glm::vec2 screenPixels) {
    // Tagged objects with no camera, or a disabled one, are passed over; the first enabled camera
    // wins.
    for (SceneObject* object : scene.findAllWithTag("MainCamera"))
        if (auto* camera = object->getComponent<Camera>())
            if (camera->enabled())
                return CameraView(*camera, screenPixels);
    return std::nullopt;
}

glm::vec3 CameraView::toView(glm::vec3 world) const {
    return inverse_ * (world - position_);
}

glm::vec2 CameraView::viewToScreen(glm::vec3 view) const {
    const float x = view.x / (view.z * tanHalf_ * aspect_);
    const float y = view.y / (view.z * tanHalf_);
    return {(x * 0.5f + 0.5f) * screen_.x, (0.5f - y * 0.5f) * screen_.y};
}

std::optional<glm::vec3> CameraView::project(glm::vec3 world) const {
    const glm::vec3 view = toView(world);
    // The test is negated so that a NaN depth also gives no result.
    if (!(view.z >= near_))
        return std::nullopt;
    const glm::vec2 p = viewToScreen(view);
    return glm::vec3(p, view.z);
}

float CameraView::pixelsPerUnit(float depth) const {
    // At depth d the view is 2 * d * tanHalf_ units high: with 600 pixels, tanHalf_ 0.5 and depth
    // 10, a unit spans 60 pixels.
    return screen_.y / (2.0f * std::max(depth, near_) * tanHalf_);
}

CameraView::Ray CameraView::ray(glm::vec2 pixel) const {
    const float x = (pixel.x / screen_.x) * 2.0f - 1.0f;
    const float y = 1.0f - (pixel.y / screen_.y) * 2.0f;
    // Undoes viewToScreen for a point one unit ahead.
    const glm::vec3 view(x * tanHalf_ * aspect_, y * tanHalf_, 1.0f);
    return {position_, glm::normalize(rotation_ * view)};
}

} // namespace greenrow
