// Transform: an object's placement, local to its parent, with world-space accessors.
// Left-handed like most game engines: +z is forward, +y up, +x right.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace greenrow {

class Transform {
public:
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) { localPosition_ = p; }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat r) { localRotation_ = glm::normalize(r); }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) { localScale_ = s; }
    // Degrees, applied about z, then x, then y.
    void setLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    glm::vec3 lossyScale() const;

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    // Turns so forward points at `target`, keeping `worldUp` as up; no turn when at the target.
    void lookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));
    void moveForward(float distance) { setPosition(position() + forward() * distance); }

    const Transform* parent() const { return parent_; }

    static float distance(glm::vec3 a, glm::vec3 b) { return glm::distance(a, b); }
    // One step of exponential smoothing: current + (target - current) * t, t clamped to 0..1.
    static glm::vec3 smoothToward(glm::vec3 current, glm::vec3 target, float t);

private:
    friend class SceneObject;
    friend class Scene;
    // Reparenting; with keepWorld the world placement stays where it was.
    void setParent(const Transform* parent, bool keepWorld);

    const Transform* parent_ = nullptr;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

} // namespace greenrow
