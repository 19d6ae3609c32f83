// Scene: the frame loop (creation, frame steps, end-of-frame destruction) and lookups.
#include "engine/Scene.hpp"

#include <algorithm>
#include <cmath>

namespace greenrow {

// Takes the object tree through creation, frame and removal hooks. Changes to the tree raise
// structureVersion_; collectRunnable compares it with orderVersion_ and rebuilds order_ only when
// they differ, and rebuildFrameOrder filters frameOrder_ out of order_. Both lists hold raw
// pointers, which stay valid through the loops of step because dead objects remain in the tree
// until flushDestroyed runs at its end. Until then the lookups pass over them through visit.
Scene::Scene(Services services, std::string name) : services_(services), name_(std::move(name)) {}

Scene::~Scene() {
    // Every remaining object is removed: removal hooks run before anything is freed.
    visit([](SceneObject& o) {
        // markDead covers the whole subtree, so visit then finds the children dead and moves on to
        // the next root.
        o.markDead();
        return true;
    });
    for (const auto& root : roots_) {
        std::vector<SceneObject*> stack{root.get()};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->components_)
                c->onRemoved();
            for (const auto& child : o->children_)
                stack.push_back(child.get());
        }
    }
    roots_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *object;
    structureChanged();
    if (parent != nullptr) {
        object->parent_ = parent;
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        object->transform_.setParent(&parent->transform_, false);
        // An object made under a dying parent is dead from the start, so lookups skip it and it is
        // freed with the parent's subtree.
        if (!parent->alive())
            object->markDead();
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    for (const auto& root : roots_)
        if (root->alive())
            out.push_back(root.get());
    return out;
}

void Scene::collectRunnable() {
    if (orderVersion_ == structureVersion_)
        return;
    orderVersion_ = structureVersion_;
    frameOrderStale_ = true;
    allStarted_ = false;
    order_.clear();
    walk_.clear();
    // The stack is last in, first out, so roots and children go on in reverse. With roots A and B
    // and a child A1 of A, it holds B, A; A comes off, A1 goes on, and the visits run A, A1, B.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        walk_.push_back(it->get());
    // Inactive subtrees are skipped whole: nothing in them runs.
    while (!walk_.empty()) {
        SceneObject* o = walk_.back();
        walk_.pop_back();
        // The object's own flag is enough, since a child is pushed only after its ancestors passed
        // this test.
        if (!o->alive() || !o->activeSelf_)
            continue;
        for (const auto& c : o->components_) {
            c->orderIndex_ = order_.size();
            order_.push_back(c.get());
        }
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            walk_.push_back(it->get());
    }
}

void Scene::step(double frameTime) {
    // NaN and infinities count as 0, as clamp alone would let NaN through; -1 becomes 0 and 2
    // becomes 1/3.
    const double capped =
        std::isfinite(frameTime) ? std::clamp(frameTime, 0.0, double(kMaxFrameTime)) : 0.0;
    frameTime_ = static_cast<float>(capped);
    // Counted before any hook runs, because firstStepForNew adds one to it. A component made just
    // before frame 5 gets firstStep_ 5 and may run in it; one made during frame 5 gets 6 and
    // waits.
    ++stepIndex_;
    inFrame_ = true;

    // The order holds only components of live objects active in the hierarchy, and every
    // switch, move or destruction changes the structure: while it is unchanged, the
    // object need not be asked.
    auto runnable = [this](const Component& c) {
        return c.alive() && c.enabled_ && c.firstStep_ <= stepIndex_ &&
               (orderVersion_ == structureVersion_ || c.object_->activeInHierarchy());
    };
    collectRunnable();
    if (!allStarted_) {
        bool waiting = false; // disabled, or made too late for this frame
        for (std::size_t i = 0; i < order_.size(); ++i) {
            Component* c = order_[i];
            if (!c->started_ && runnable(*c)) {
                // Set before the hook, so that if onCreate switches its own object off,
                // notifyActivation already counts this component as started and calls
                // onDeactivated.
                c->started_ = true;
                c->onCreate();
            } else if (!c->started_ && c->alive()) {
                // One waiting component keeps allStarted_ false, so later frames repeat this pass
                // until it has started.
                waiting = true;
            }
        }
        // Kept only while no creation step changed the tree (that rebuilds the order).
        allStarted_ = !waiting && orderVersion_ == structureVersion_;
    }
    // Creation steps may have moved or (de)activated objects: take the order afresh.
    collectRunnable();
    if (frameOrderStale_)
        rebuildFrameOrder();
    inFrameLoop_ = true;
    for (std::size_t i = 0; i < frameOrder_.size();) {
        Component* c = frameOrder_[i];
        if (c->started_ && runnable(*c)) {
            c->onFrame();
            // Only marked here: taking the component out during the loop would shift the later
            // ones under i.
            if (c->noFrameWork_)
                frameOrderStale_ = true;
        }
        ++i;
        if (wokeInFrameLoop_) {
            // Carry on after the component just run, the woken ones now included.
            wokeInFrameLoop_ = false;
            const std::size_t ran = c->orderIndex_;
            rebuildFrameOrder();
            // Works because frameOrder_ keeps the rising orderIndex_ of order_. If 4 just ran in
            // 0, 4, 7 and it woke 2 and 5, the new list is 0, 2, 4, 5, 7 and i becomes 3: 5 runs
            // now, 2 in the next frame. The component that ran need not be in the list any more.
            i = static_cast<std::size_t>(std::upper_bound(frameOrder_.begin(), frameOrder_.end(),
                                                          ran,
                                                          [](std::size_t at, const Component* x) {
                                                              return at < x->orderIndex_;
                                                          }) -
                                         frameOrder_.begin());
        }
    }
    inFrameLoop_ = false;
    inFrame_ = false;
    flushDestroyed();
}

void Scene::rebuildFrameOrder() {
    frameOrder_.clear();
    for (Component* c : order_)
        if (!c->noFrameWork_ && !c->sleeping_)
            frameOrder_.push_back(c);
    frameOrderStale_ = false;
}

void Scene::notifyClosing() {
    // Gathered first, as an onClosing hook may add or move objects and so change the vectors visit
    // walks. A hook may also destroy a later component, hence the second alive test.
    std::vector<Component*> all;
    visit([&](SceneObject& o) {
        for (const auto& c : o.components_)
            if (c->alive() && c->started_)
                all.push_back(c.get());
        return true;
    });
    for (Component* c : all)
        if (c->alive())
            c->onClosing();
}

void Scene::flushDestroyed() {
    if (!destructionPending_)
        return;
    destructionPending_ = false;
    // Removal hooks may ask for more destruction; repeat until the tree is clean.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<std::unique_ptr<SceneObject>> dead;
        std::vector<std::unique_ptr<Component>> deadComponents;
        auto sweep = [&](auto& self, std::vector<std::unique_ptr<SceneObject>>& list) -> void {
            for (auto it = list.begin(); it != list.end();) {
                if (!(*it)->alive()) {
                    // A dead object leaves with its whole subtree and is not descended into, so
                    // its components get onRemoved once, from the loop over dead.
                    dead.push_back(std::move(*it));
                    it = list.erase(it);
                    continue;
                }
                auto& comps = (*it)->components_;
                for (auto c = comps.begin(); c != comps.end();) {
                    if (!(*c)->alive()) {
                        deadComponents.push_back(std::move(*c));
                        c = comps.erase(c);
                    } else {
                        ++c;
                    }
                }
                self(self, (*it)->children_);
                ++it;
            }
        };
        sweep(sweep, roots_);
        // Hooks run only after the sweep, when no iterator into the tree is held, and before the
        // two vectors free their contents at the end of the pass.
        for (const auto& c : deadComponents)
            c->onRemoved();
        for (const auto& o : dead) {
            std::vector<SceneObject*> stack{o.get()};
            while (!stack.empty()) {
                SceneObject* x = stack.back();
                stack.pop_back();
                for (const auto& c : x->components_)
                    c->onRemoved();
                for (const auto& child : x->children_)
                    stack.push_back(child.get());
            }
        }
        if (!destructionPending_)
            break;
        destructionPending_ = false;
    }
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    visit([&](SceneObject& o) {
        if (o.tag() == tag && o.activeInHierarchy())
            found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    visit([&](SceneObject& o) {
        if (o.tag() == tag && o.activeInHierarchy())
            out.push_back(&o);
        return true;
    });
    return out;
}

std::vector<SceneObject*> Scene::findByPath(std::string_view pathSuffix) const {
    std::vector<SceneObject*> out;
    if (pathSuffix.empty())
        return out;
    visit([&](SceneObject& o) {
        const std::string full = o.path();
        if (full.size() >= pathSuffix.size() &&
            full.compare(full.size() - pathSuffix.size(), pathSuffix.size(), pathSuffix) == 0) {
            const std::size_t start = full.size() - pathSuffix.size();
            // For "Canvas/Panel/Regar" (18 characters) and "Panel/Regar" (11), start is 7 and
            // full[6] is '/', a match. "nel/Regar" gives start 9 and full[8] 'a', so it is
            // refused.
            if (start == 0 || full[start - 1] == '/')
                out.push_back(&o);
        }
        return true;
    });
    return out;
}

} // namespace greenrow
