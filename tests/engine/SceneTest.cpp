// The frame contract: creation before the first frame step, objects made in a frame start in
// the next, inactive objects start when first activated, end-of-frame destruction with handles
// empty at once, scene order, lookups, capped 32-bit frame time, activation hooks, templates,
// and closing, which reaches every started component whether its object is shown or not.
#include "engine/Scene.hpp"

#include "engine/ConfiguredEvent.hpp"
#include "engine/Template.hpp"
#include "engine/TestServices.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace greenrow {
namespace {

// Records every hook into a shared journal as "name:hook".
class Probe : public Component {
public:
    Probe(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    std::function<void(Probe&)> onFrameDo;
    float lastFrameTime = -1.0f;

protected:
    void onCreate() override { journal_.push_back(name_ + ":create"); }
    void onFrame() override {
        lastFrameTime = frameTime();
        journal_.push_back(name_ + ":frame");
        if (auto action = onFrameDo) // a copy: the action may clear itself
            action(*this);
    }
    void onActivated() override { journal_.push_back(name_ + ":on"); }
    void onDeactivated() override { journal_.push_back(name_ + ":off"); }
    void onRemoved() override { journal_.push_back(name_ + ":removed"); }
    void onClosing() override { journal_.push_back(name_ + ":closing"); }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

struct SceneTest : ::testing::Test {
    std::vector<std::string> journal; // outlives the scene, whose removal hooks write to it
    TestServices fakes;
    Scene scene{fakes.services()};

    Probe& probe(SceneObject& o, const std::string& name) {
        return o.addComponent<Probe>(journal, name);
    }
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(SceneTest, CreationRunsBeforeFrameStepsInSceneOrder) {
    SceneObject& a = scene.createObject("A");
    SceneObject& a1 = scene.createObject("A1", &a);
    SceneObject& b = scene.createObject("B");
    probe(b, "b");
    probe(a1, "a1");
    probe(a, "a");
    probe(a, "a2"); // components in the order added
    scene.step(1.0 / 60);
    EXPECT_EQ(take(), (Lines{"a:create", "a2:create", "a1:create", "b:create", "a:frame",
                             "a2:frame", "a1:frame", "b:frame"}));
    scene.step(1.0 / 60);
    EXPECT_EQ(take(), (Lines{"a:frame", "a2:frame", "a1:frame", "b:frame"}));
}

TEST_F(SceneTest, ObjectsMadeDuringAFrameStartInTheNext) {
    SceneObject& a = scene.createObject("A");
    Probe& spawner = probe(a, "a");
    spawner.onFrameDo = [&](Probe& self) {
        SceneObject& child = scene.createObject("New", &self.object());
        probe(child, "new");
        self.onFrameDo = nullptr;
    };
    scene.step(0.016);
    EXPECT_EQ(take(), (Lines{"a:create", "a:frame"}));
    scene.step(0.016);
    EXPECT_EQ(take(), (Lines{"new:create", "a:frame", "new:frame"}));
}

TEST_F(SceneTest, InactiveObjectsStartWhenFirstActivated) {
    SceneObject& parent = scene.createObject("P");
    SceneObject& child = scene.createObject("C", &parent);
    probe(child, "c");
    parent.setActive(false);
    scene.step(0.016);
    scene.step(0.016);
    EXPECT_EQ(take(), Lines{});
    parent.setActive(true);
    scene.step(0.016);
    EXPECT_EQ(take(), (Lines{"c:create", "c:frame"}));
    child.setActive(false);
    parent.setActive(false); // child already inactive: no second hook
    child.setActive(true);
    EXPECT_EQ(take(), Lines{"c:off"});
    parent.setActive(true);
    EXPECT_EQ(take(), Lines{"c:on"});
}

TEST_F(SceneTest, ClosingReachesEveryStartedComponentShownOrHidden) {
    SceneObject& shown = scene.createObject("Shown");
    probe(shown, "shown");
    SceneObject& place = scene.createObject("ObjSiembra"); // a place's interface, hidden later
    probe(scene.createObject("Panel", &place), "panel");
    SceneObject& hidden = scene.createObject("Hidden");
    probe(hidden, "hidden");
    SceneObject& never = scene.createObject("Never"); // hidden before it ever started
    probe(never, "never");
    never.setActive(false);
    SceneObject& gone = scene.createObject("Gone");
    probe(gone, "gone");
    scene.step(0.016);
    place.setActive(false);
    hidden.setActive(false);
    gone.destroy();
    take();

    // The state of what is hidden (the garden's, while the shop is shown) is saved too.
    scene.notifyClosing();
    EXPECT_EQ(take(), (Lines{"shown:closing", "panel:closing", "hidden:closing"}));
}

TEST_F(SceneTest, DestructionEmptiesHandlesAtOnceAndRemovesAtFrameEnd) {
    SceneObject& a = scene.createObject("A");
    a.setTag("T");
    SceneObject& child = scene.createObject("Child", &a);
    Probe& p = probe(child, "child");
    Ref<SceneObject> ref(a);
    Ref<Probe> childRef(p);
    scene.step(0.016);
    take();

    SceneObject& killer = scene.createObject("K");
    probe(killer, "k").onFrameDo = [&](Probe& self) {
        self.onFrameDo = nullptr;
        a.destroy();
        EXPECT_FALSE(ref);
        EXPECT_FALSE(childRef);
        EXPECT_EQ(scene.findWithTag("T"), nullptr);
        EXPECT_TRUE(scene.findByPath("A/Child").empty());
    };
    scene.step(0.016);
    // Removal happens at frame end; the child already ran before its destruction was asked.
    EXPECT_EQ(take(), (Lines{"k:create", "child:frame", "k:frame", "child:removed"}));
    scene.step(0.016);
    EXPECT_EQ(take(), Lines{"k:frame"});
    EXPECT_EQ(scene.roots().size(), 1u);
}

TEST_F(SceneTest, FrameTimeIsCappedFloat) {
    Probe& p = probe(scene.createObject("A"), "a");
    scene.step(5.0);
    EXPECT_EQ(p.lastFrameTime, 1.0f / 3.0f);
    scene.step(1.0 / 60);
    EXPECT_EQ(p.lastFrameTime, static_cast<float>(1.0 / 60));
    scene.step(-1.0);
    EXPECT_EQ(p.lastFrameTime, 0.0f);
}

TEST_F(SceneTest, DisabledAndRemovedComponentsDoNotRun) {
    SceneObject& a = scene.createObject("A");
    Probe& p1 = probe(a, "p1");
    Probe& p2 = probe(a, "p2");
    p1.setEnabled(false);
    scene.step(0.016);
    EXPECT_EQ(take(), (Lines{"p2:create", "p2:frame"}));
    p2.remove();
    EXPECT_EQ(a.getComponent<Probe>(), &p1); // a removed component is no longer found
    scene.step(0.016);
    EXPECT_EQ(take(), Lines{"p2:removed"});
}

struct Idle : Component {};

// The frame loop's shortcuts (no creation pass once all have started, kinds without frame
// work left out, the hierarchy asked only after a change in the frame) change nothing: a
// component enabled frames later still starts, and a switch or removal made by an earlier
// component holds for the later ones in the very same frame.
TEST_F(SceneTest, LateStartsAndChangesWithinAFrameStillHold) {
    SceneObject& a = scene.createObject("A");
    SceneObject& b = scene.createObject("B");
    a.addComponent<Idle>(); // a kind without frame work
    Probe& first = probe(a, "first");
    Probe& late = probe(b, "late");
    late.setEnabled(false);
    scene.step(0.016);
    scene.step(0.016);
    EXPECT_EQ(take(), (Lines{"first:create", "first:frame", "first:frame"}));
    late.setEnabled(true);
    scene.step(0.016);
    EXPECT_EQ(take(), (Lines{"late:create", "first:frame", "late:frame"}));
    first.onFrameDo = [&](Probe&) { b.setActive(false); };
    scene.step(0.016);
    EXPECT_EQ(take(), (Lines{"first:frame", "late:off"}));
    b.setActive(true);
    first.onFrameDo = [&](Probe& self) {
        late.remove();
        self.onFrameDo = nullptr;
    };
    scene.step(0.016);
    EXPECT_EQ(take(), (Lines{"late:on", "first:frame", "late:removed"}));
    scene.step(0.016);
    EXPECT_EQ(take(), Lines{"first:frame"});
}

TEST_F(SceneTest, LookupsSkipInactiveAndKeepSceneOrder) {
    SceneObject& a = scene.createObject("A");
    SceneObject& b = scene.createObject("B", &a);
    SceneObject& c = scene.createObject("C");
    for (SceneObject* o : {&a, &b, &c})
        o->setTag("T");
    b.setActive(false);
    EXPECT_EQ(scene.findAllWithTag("T"), (std::vector<SceneObject*>{&a, &c}));
    probe(b, "b");
    EXPECT_EQ(scene.findOfKind<Probe>(), nullptr);
    EXPECT_EQ(a.findInChildren<Probe>(), nullptr);
    EXPECT_NE(a.findInChildren<Probe>(true), nullptr);
    // Path lookups (tools) see inactive objects; suffixes match at name boundaries only.
    EXPECT_EQ(scene.findByPath("A/B"), std::vector<SceneObject*>{&b});
    EXPECT_TRUE(scene.findByPath("/B").empty());
    scene.createObject("XB");
    EXPECT_EQ(scene.findByPath("B").size(), 1u);
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacementAndActivation) {
    SceneObject& parent = scene.createObject("P");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    SceneObject& o = scene.createObject("O");
    o.transform().setPosition({12, 4, 0});
    probe(o, "o");
    scene.step(0.016);
    take();
    o.setParent(&parent);
    EXPECT_FLOAT_EQ(o.transform().position().x, 12.0f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 2.0f);
    parent.setActive(false);
    SceneObject& other = scene.createObject("Other");
    o.setParent(&other, false);
    EXPECT_FLOAT_EQ(o.transform().position().x, 1.0f);
    EXPECT_EQ(take(), (Lines{"o:off", "o:on"}));
}

// Whether an object is active in the hierarchy is kept rather than walked up each time: after
// every switch and every move, at any depth, it still says what the walk would.
TEST_F(SceneTest, ActiveInHierarchyFollowsEverySwitchAndMove) {
    std::vector<SceneObject*> all;
    for (int i = 0; i < 8; ++i) // a chain 0 <- 1 <- 2 <- 3 and four roots beside it
        all.push_back(&scene.createObject("O", i > 0 && i < 4 ? all.back() : nullptr));
    auto walked = [](const SceneObject& o) {
        for (const SceneObject* p = &o; p != nullptr; p = p->parent())
            if (!p->activeSelf())
                return false;
        return true;
    };
    std::mt19937 random(7);
    for (int step = 0; step < 2000; ++step) {
        SceneObject& o = *all[random() % all.size()];
        if (random() % 2 == 0) {
            o.setActive(random() % 3 != 0);
        } else {
            const std::size_t to = random() % (all.size() + 1); // the last: a root
            o.setParent(to < all.size() ? all[to] : nullptr, random() % 2 == 0);
        }
        if (step % 7 == 0) // objects made under whatever the tree is now
            all.push_back(&scene.createObject("N", all[random() % all.size()]));
        for (const SceneObject* x : all)
            ASSERT_EQ(x->activeInHierarchy(), walked(*x)) << x->path() << " at step " << step;
    }
}

TEST_F(SceneTest, TemplatesCopyAndKeepAnUnstartedInstance) {
    int built = 0;
    Template tpl(
        "Seedling",
        [&](Scene& s, SceneObject* parent) -> SceneObject& {
            ++built;
            SceneObject& root = s.createObject("Seedling", parent);
            root.transform().setLocalPosition({0, 1, 0});
            probe(root, "copy");
            return root;
        },
        fakes.services());
    SceneObject& holder = scene.createObject("Holder");
    holder.transform().setPosition({5, 0, 0});
    SceneObject& copy = tpl.instantiate(scene, &holder);
    EXPECT_FLOAT_EQ(copy.transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(copy.transform().position().y, 1.0f);
    ASSERT_NE(tpl.own<Probe>(), nullptr);
    EXPECT_NE(tpl.own<Probe>(), copy.getComponent<Probe>());
    tpl.own<Probe>();
    EXPECT_EQ(built, 2); // the instance is built once
    scene.step(0.016);
    EXPECT_EQ(take(), (Lines{"copy:create", "copy:frame"})); // the instance never runs
    EXPECT_FALSE(tpl.own<Probe>()->started());
}

TEST(ConfiguredEventTest, ConfiguredListenersRunBeforeRuntimeOnes) {
    ConfiguredEvent e;
    std::string order;
    e.addListener([&] { order += "r1 "; });
    e.addConfigured([&] { order += "c1 "; });
    e.addListener([&] { order += "r2 "; });
    e.addConfigured([&] { order += "c2 "; });
    e.invoke();
    EXPECT_EQ(order, "c1 c2 r1 r2 ");
}

TEST(TransformTest, FacingMovingAndSmoothing) {
    Transform t;
    t.setPosition({0, 0, 0});
    t.lookAt({10, 0, 0});
    EXPECT_NEAR(t.forward().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.up().y, 1.0f, 1e-5f);
    t.moveForward(3.0f);
    EXPECT_NEAR(t.position().x, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Transform::distance({0, 0, 0}, {3, 4, 0}), 5.0f);
    EXPECT_EQ(Transform::smoothToward({0, 0, 0}, {10, 0, 0}, 0.25f).x, 2.5f);
    EXPECT_EQ(Transform::smoothToward({0, 0, 0}, {10, 0, 0}, 7.0f).x, 10.0f); // t clamped to 1
    t.lookAt(t.position()); // facing its own position changes nothing
    EXPECT_NEAR(t.forward().x, 1.0f, 1e-5f);
}

} // namespace
} // namespace greenrow
