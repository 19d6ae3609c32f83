// Component: the base of every behaviour attached to a scene object. The scene calls its
// hooks: onCreate once before its first frame, onFrame every frame, and the activation and
// removal hooks as its object changes (activation hooks only once it has started).
#pragma once

#include "engine/Ref.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace greenrow {

class SceneObject;
class Scene;
class Transform;
struct Services;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Services& services() const;
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool started() const { return started_; }
    // False from the moment the component's (or its object's) removal was asked.
    bool alive() const { return alive_; }
    // Removed at the end of the frame; handles read empty at once.
    void remove();

    // The kind name shown by tools ("Planta", "Button").
    std::string kindName() const;
    // Whether `c` is a T and nothing derived from it, told by the address of its type's
    // name: every kind of the game is linked into one program, where each type has one name.
    // A dynamic_cast compares names character by character down the hierarchy, and the
    // scene's lookups made that a good part of a still window's CPU.
    template <class T> static bool isExactly(const Component& c) {
        static_assert(std::is_final_v<T>, "only a final kind has no kinds under it");
        return typeid(c).name() == typeid(T).name();
    }

    const std::shared_ptr<Life>& lifeToken() const { return life_; }

protected:
    Component() = default;
    // The frame time of the frame being run (capped, 32-bit), 0 outside a frame.
    float frameTime() const;

    virtual void onCreate() {}
    // Left as it is, a kind has no frame work: the scene then stops calling it.
    virtual void onFrame() { noFrameWork_ = true; }
    // A component with nothing to do in its frame steps for now may say so: the scene skips
    // it until it wakes, and a wake during a frame still gets it this frame's step when its
    // turn has not come yet, so sleeping changes nothing but the cost.
    void sleepFrames();
    void wakeFrames();
    virtual void onActivated() {}
    virtual void onDeactivated() {}
    virtual void onRemoved() {}
    // The game is being closed, paused or sent to the background: save what must survive.
    virtual void onClosing() {}

private:
    friend class SceneObject;
    friend class Scene;

    void markDead() {
        alive_ = false;
        life_->alive = false;
    }

    SceneObject* object_ = nullptr;
    Scene* scene_ = nullptr;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    bool alive_ = true; // life_->alive, kept here too so the frame loop reads no other memory
    bool noFrameWork_ = false;
    bool sleeping_ = false;
    std::size_t orderIndex_ = 0;  // its place in the scene's order of runnable components
    std::uint64_t firstStep_ = 0; // the first scene step that may start it
    bool enabled_ = true;
    bool started_ = false;
};

} // namespace greenrow
