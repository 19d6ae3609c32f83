// Template: a builder that makes a fresh object tree with its configured values (a plant
// kind, a particle effect, a customer figure), plus an inactive instance, built once and
// never started, from which "the template's own value" is read.
#pragma once

#include "engine/Scene.hpp"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

namespace greenrow {

class Template {
public:
    // Builds the tree under `parent` (a root when null) and returns its root object.
    using Builder = std::function<SceneObject&(Scene& scene, SceneObject* parent)>;

    Template(std::string name, Builder builder, Services services = {});
    ~Template();

    const std::string& name() const { return name_; }

    // A copy under `parent`, at the template's own local placement.
    SceneObject& instantiate(Scene& scene, SceneObject* parent) const;
    // A copy as a root at a world placement.
    SceneObject& instantiateAt(Scene& scene, glm::vec3 position,
                               glm::quat rotation = glm::quat(1, 0, 0, 0)) const;

    // The template's own instance: inactive, in a scene of its own that never runs.
    SceneObject& instance() const;
    template <class T> T* own() const { return instance().findInChildren<T>(true); }

private:
    std::string name_;
    Builder builder_;
    Services services_;
    mutable std::unique_ptr<Scene> holder_;
    mutable SceneObject* instance_ = nullptr;
};

} // namespace greenrow
