// SceneObject: a named, tagged node of the scene tree with a transform and components.
// Objects are owned by their Scene; everything else holds Ref<SceneObject> handles.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Transform.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace greenrow {

class Scene;

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    // "Root/Child/Grandchild"
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor (kept up to date as flags and parents change, as
    // every component asks it every frame).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // False from the moment destruction was asked (of it or an ancestor).
    bool alive() const { return alive_; }
    // Destroyed with its children at the end of the frame; handles read empty at once.
    void destroy();

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    // Live children in order (objects being destroyed are skipped).
    std::vector<SceneObject*> children() const;
    const std::vector<std::unique_ptr<SceneObject>>& allChildren() const { return children_; }
    // Moves the object under `parent` (nullptr: a root), at the end of its new parent's children.
    void setParent(SceneObject* parent, bool keepWorldPlacement = true);
    SceneObject* findChild(std::string_view name) const;

    template <class T, class... Args> T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }

    template <class T> T* getComponent() const {
        for (const auto& c : components_) {
            if (!c->alive())
                continue;
            if constexpr (std::is_final_v<T>) {
                if (Component::isExactly<T>(*c))
                    return static_cast<T*>(c.get());
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }

    // This object, then its descendants in scene order; inactive ones only when asked.
    template <class T> T* findInChildren(bool includeInactive = false) const {
        if (!alive() || (!includeInactive && !activeInHierarchy()))
            return nullptr;
        if (auto* t = getComponent<T>())
            return t;
        for (const auto& child : children_)
            if (auto* t = child->findInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::shared_ptr<Life>& lifeToken() const { return life_; }

private:
    friend class Scene;
    SceneObject(Scene& scene, std::string name);
    void attach(std::unique_ptr<Component> component);
    void markDead();
    void notifyActivation(bool nowActive);
    // Recomputes the cached hierarchy state of this object and, where it changed, below it.
    void refreshActiveInHierarchy();

    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool alive_ = true; // life_->alive, kept here too so lookups read no other memory
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

} // namespace greenrow
