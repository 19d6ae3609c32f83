// Template: copies and the never-started template instance.
#include "engine/Template.hpp"

namespace greenrow {

// Copies and the template's own instance come from the same builder; copies are built afresh in
// the caller's scene, while the own instance is built on first request and cached.
Template::Template(std::string name, Builder builder, Services services)
    : name_(std::move(name)), builder_(std::move(builder)), services_(services) {}

Template::~Template() = default;

SceneObject& Template::instantiate(Scene& scene, SceneObject* parent) const {
    return builder_(scene, parent);
}

SceneObject& Template::instantiateAt(Scene& scene, glm::vec3 position, glm::quat rotation) const {
    SceneObject& root = builder_(scene, nullptr);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    return root;
}

SceneObject& Template::instance() const {
    // Later calls return this same object, so a change made through it shows in later reads.
    if (instance_ == nullptr) {
        holder_ = std::make_unique<Scene>(services_, "Template " + name_);
        instance_ = &builder_(*holder_, nullptr);
        instance_->setActive(false);
    }
    return *instance_;
}

} // namespace greenrow
