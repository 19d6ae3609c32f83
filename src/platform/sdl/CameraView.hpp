// CameraView: the scene's camera (the active object tagged "MainCamera" with a Camera) seen
// on a screen of a given pixel size: world points projected to pixels with their depth,
// and pixels turned back into rays for picking. Perspective, left-handed, +z ahead.
#pragma once

#include "engine/Colour.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace greenrow {

class Camera;
class Scene;

class CameraView {
public:
    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction; // unit length
    };

    CameraView(const Camera& camera, glm::vec2 screenPixels);
    // The view of the scene's main camera; empty when it has none active.
    static std::optional<CameraView> of(const Scene& scene, glm::vec2 screenPixels);

    // World to camera space: x right, y up, z the distance ahead.
    glm::vec3 toView(glm::vec3 world) const;
    // Camera space to pixels (top-left origin); z must be ahead of the camera.
    glm::vec2 viewToScreen(glm::vec3 view) const;
    // Pixels and depth (z: distance ahead); empty when nearer than the near plane.
    std::optional<glm::vec3> project(glm::vec3 world) const;
    // How many pixels one world unit spans at a distance of `depth` ahead.
    float pixelsPerUnit(float depth) const;
    Ray ray(glm::vec2 pixel) const;

    float nearClip() const { return near_; }
    float farClip() const { return far_; }
    Colour background() const { return background_; }
    glm::vec2 screen() const { return screen_; }
    glm::vec3 position() const { return position_; }
    glm::quat rotation() const { return rotation_; }

private:
    glm::vec3 position_;
    glm::quat rotation_;
    glm::quat inverse_;
    glm::vec2 screen_;
    float tanHalf_;
    float aspect_;
    float near_;
    float far_;
    Colour background_;
};

} // namespace greenrow
