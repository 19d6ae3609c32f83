// Scene: owns the object tree and runs one frame at a time: creation steps, then frame
// steps in scene order (pre-order over the tree, components in the order added), then the
// destruction asked during the frame. Lookups never find objects whose destruction was asked.
#pragma once

#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace greenrow {

class Scene {
public:
    // A frame never advances game timers by more than this, so a stall cannot make them jump.
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    explicit Scene(Services services, std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Services& services() { return services_; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);

    // Runs one frame of `frameTime` seconds (capped at kMaxFrameTime).
    void step(double frameTime);
    // Closing, pausing or going to the background: every started component's onClosing, in
    // scene order (inactive objects included, their state must survive too).
    void notifyClosing();

    // How much larger than authored every interface text is drawn (1, 1.25 or 1.5): the
    // player's text size. The platform reads it when it lays out and draws the interface.
    float textScale() const { return textScale_; }
    void setTextScale(float scale) { textScale_ = scale; }

    // The capped time of the frame being run, or of the last one.
    float frameTime() const { return frameTime_; }
    bool inFrame() const { return inFrame_; }
    std::uint64_t framesRun() const { return stepIndex_; }
    // Changes whenever an object or component is made, moved, switched on or off, tagged or
    // asked to go: a lookup that found nothing need not be repeated while it stays the same.
    std::uint64_t structureVersion() const { return structureVersion_; }

    // Live roots in order.
    std::vector<SceneObject*> roots() const;

    // Active, live objects only, in scene order.
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findOfKind() const {
        T* found = nullptr;
        visit([&](SceneObject& o) {
            if (found == nullptr && o.activeInHierarchy())
                found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    // Every live component of kind T; on inactive objects too when asked (a scan that must
    // reach buttons which appear later without switching them on to find them).
    template <class T> std::vector<T*> findAllOfKind(bool includeInactive = false) const {
        std::vector<T*> out;
        visit([&](SceneObject& o) {
            if (includeInactive || o.activeInHierarchy())
                for (const auto& c : o.components())
                    if (c->alive())
                        if (auto* t = dynamic_cast<T*>(c.get()))
                            out.push_back(t);
            return true;
        });
        return out;
    }
    // Tools: every live object (active or not) whose path ends with `pathSuffix` at a name
    // boundary ("Panel/Regar" matches "Canvas/Panel/Regar").
    std::vector<SceneObject*> findByPath(std::string_view pathSuffix) const;

    // Pre-order over live objects; the visitor returns false to stop.
    template <class F> void visit(F&& visitor) const {
        for (const auto& root : roots_)
            if (!visitFrom(*root, visitor))
                return;
    }

private:
    friend class SceneObject;
    friend class Component;

    template <class F> static bool visitFrom(SceneObject& o, F& visitor) {
        if (!o.alive())
            return true;
        if (!visitor(o))
            return false;
        for (const auto& child : o.children_)
            if (!visitFrom(*child, visitor))
                return false;
        return true;
    }
    // The components of active objects in scene order, rebuilt only when the tree changed.
    void collectRunnable();
    void requestDestruction() {
        destructionPending_ = true;
        structureChanged();
    }
    void structureChanged() { ++structureVersion_; }
    void flushDestroyed();
    // Created between frames: the next frame; during a frame (already counted): the one after.
    std::uint64_t firstStepForNew() const { return stepIndex_ + 1; }

    Services services_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> order_;
    // order_ without the components found to have no frame work; rebuilt with order_ and
    // whenever another one is found.
    std::vector<Component*> frameOrder_;
    bool frameOrderStale_ = true;
    void rebuildFrameOrder();
    void componentWoke() {
        frameOrderStale_ = true;
        wokeInFrameLoop_ = inFrameLoop_;
    }
    bool inFrameLoop_ = false;
    bool wokeInFrameLoop_ = false; // a sleeping component woke: take it in this very frame
    // Set once a creation pass over order_ left nothing to start; cleared when it is rebuilt.
    bool allStarted_ = false;
    std::vector<SceneObject*> walk_;
    std::uint64_t structureVersion_ = 1;
    std::uint64_t orderVersion_ = 0;
    float frameTime_ = 0.0f;
    float textScale_ = 1.0f;
    std::uint64_t stepIndex_ = 0; // frames run so far
    bool inFrame_ = false;
    bool destructionPending_ = false;
};

} // namespace greenrow
