// SceneObject: activation, reparenting, destruction requests and component attachment.
#include "engine/SceneObject.hpp"

#include "engine/Scene.hpp"

#include <algorithm>

namespace greenrow {

// Changes a node of the tree and keeps its cached state in step. activeSelf_ is the object's own
// switch, while activeInHierarchy_ combines it with the ancestors. setActive and setParent bring
// that cache up to date and raise the scene's structure version before notifyActivation calls any
// hook, so hooks see the new state. destroy only marks the subtree dead and leaves the freeing to
// the scene.
SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    scene_->structureChanged(); // lookups by tag may find it now
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::refreshActiveInHierarchy() {
    // Reads the parent's cached flag, so the parent must be refreshed first; the recursion from
    // the top down ensures this.
    const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_)
        return; // nothing below can have changed either
    activeInHierarchy_ = now;
    for (const auto& child : children_)
        child->refreshActiveInHierarchy();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    // Under an inactive parent the switch changes nothing in the hierarchy, so no hooks are
    // called.
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy();
    activeSelf_ = active;
    refreshActiveInHierarchy();
    scene_->structureChanged();
    if (parentActive && alive())
        notifyActivation(active);
}

void SceneObject::notifyActivation(bool nowActive) {
    // Hooks belong to a started component's life; before its creation step there is none.
    for (const auto& c : components_)
        if (c->alive() && c->started_) {
            if (nowActive)
                c->onActivated();
            else
                c->onDeactivated();
        }
    // Children that are inactive themselves do not change.
    for (const auto& child : children_)
        if (child->activeSelf_ && child->alive())
            child->notifyActivation(nowActive);
}

void SceneObject::destroy() {
    if (!alive())
        return;
    markDead();
    scene_->requestDestruction();
}

// Reaches inactive and already dead children too; nothing is freed here, so pointers to them still
// hold until the scene's sweep.
void SceneObject::markDead() {
    alive_ = false;
    life_->alive = false;
    for (const auto& c : components_)
        c->markDead();
    for (const auto& child : children_)
        child->markDead();
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (const auto& child : children_)
        if (child->alive())
            out.push_back(child.get());
    return out;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& child : children_)
        if (child->alive() && child->name_ == name)
            return child.get();
    return nullptr;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == parent_ || parent == this)
        return;
    // Climbs from the new parent to its root. With A above B above C, moving A under C meets C, B,
    // then A, and the call returns with nothing changed.
    for (const SceneObject* p = parent; p != nullptr; p = p->parent_)
        if (p == this)
            return; // would make a cycle
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    const auto it =
        std::find_if(from.begin(), from.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase, which would otherwise destroy this object in the
    // middle of its own method.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    // Must be read before parent_ changes and the refresh overwrites the cached flag.
    const bool wasActive = activeInHierarchy();
    parent_ = parent;
    refreshActiveInHierarchy();
    transform_.setParent(parent ? &parent->transform_ : nullptr, keepWorldPlacement);
    (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));
    scene_->structureChanged();
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && alive())
        notifyActivation(nowActive);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    component->scene_ = scene_;
    component->firstStep_ = scene_->firstStepForNew();
    // A component added to a dying object is born dead, so it never gets its creation step.
    if (!alive())
        component->markDead();
    components_.push_back(std::move(component));
    scene_->structureChanged();
}

} // namespace greenrow
