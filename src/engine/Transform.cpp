// Transform placement maths on glm.
#include "engine/Transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace greenrow {

// Only the local placement is stored; world values are worked out by recursing up the parent chain
// on each call, so moving a parent moves its descendants with nothing to refresh. The world
// setters go the other way, converting through the parent's inverse into local values. Rotations
// pass through setLocalRotation, which normalizes them.
void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    setLocalRotation(qy * qx * qz);
}

glm::mat4 Transform::localMatrix() const {
    // Built as translate * rotate * scale, so a point is scaled first and moved last.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    return parent_ ? glm::vec3(parent_->worldMatrix() * glm::vec4(localPosition_, 1.0f))
                   : localPosition_;
}

void Transform::setPosition(glm::vec3 world) {
    // The inverse exists only while no scale in the parent chain is zero on an axis.
    localPosition_ =
        parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(glm::quat world) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 Transform::lossyScale() const {
    // Multiplied axis by axis, ignoring rotation, so it is inexact under a rotated, unevenly
    // scaled parent.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 dir = target - position();
    if (glm::length(dir) <= 1e-6f)
        return;
    const glm::vec3 f = glm::normalize(dir);
    // Looking straight along up has no defined roll: pick another up.
    const glm::vec3 up =
        std::abs(glm::dot(f, glm::normalize(worldUp))) > 0.9999f ? glm::vec3(0, 0, 1) : worldUp;
    setRotation(glm::quatLookAtLH(f, up));
}

glm::vec3 Transform::smoothToward(glm::vec3 current, glm::vec3 target, float t) {
    return current + (target - current) * std::clamp(t, 0.0f, 1.0f);
}

void Transform::setParent(const Transform* parent, bool keepWorld) {
    if (!keepWorld) {
        parent_ = parent;
        return;
    }
    // Read before parent_ changes, since these accessors go through the current parent.
    const glm::vec3 pos = position();
    const glm::quat rot = rotation();
    const glm::vec3 scale = lossyScale();
    parent_ = parent;
    setPosition(pos);
    setRotation(rot);
    if (parent_) {
        const glm::vec3 ps = parent_->lossyScale();
        // World scale 6 under a parent scaled 2 becomes local 3; an axis where the parent is zero
        // keeps the world value, avoiding a division by zero.
        localScale_ =
            glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                      ps.z != 0 ? scale.z / ps.z : scale.z);
    } else {
        localScale_ = scale;
    }
}

} // namespace greenrow
