// Animator: a boolean pulse of one frame still plays its motion to the end, a boolean held
// true replays it (and the listing tells a replay from a first play) unless the motion
// stays at its end, a fall motion plays when the boolean turns false and reversals carry on
// from where they were, and the listing reports every parameter as the platform draws it.
#include "engine/Animator.hpp"

#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace greenrow {
namespace {

struct AnimatorTest : ::testing::Test {
    TestServices fakes;
    Scene scene{fakes.services()};
    Animator& anim = scene.createObject("Fase1").addComponent<Animator>();

    // Binary fractions, so elapsed times land exactly on the motion's length.
    static constexpr double kFrame = 0.125;

    AnimatorTest() { anim.defineMotion("regando", 0.5f); }

    Animator::ParameterState state(std::string_view name) const {
        for (const auto& p : anim.parameters())
            if (p.name == name)
                return p;
        ADD_FAILURE() << "no parameter " << name;
        return {};
    }
};

// Runs an action in its frame step, at its place in scene order.
struct Trigger : Component {
    std::function<void()> action;
    void onFrame() override {
        if (action)
            std::exchange(action, nullptr)();
    }
};

// An animator with nothing playing sleeps through frame steps; a motion started during a
// frame still advances in that frame when the animator's turn comes after the start (as it
// would had it been stepped all along), and only from the next frame when it came before.
TEST_F(AnimatorTest, AnIdleAnimatorWokenDuringAFrameKeepsItsTurn) {
    Trigger& before = scene.createObject("Before").addComponent<Trigger>();
    SceneObject& laterObject = scene.createObject("Later");
    Trigger& after = scene.createObject("After").addComponent<Trigger>();
    Animator& later = laterObject.addComponent<Animator>();
    later.defineMotion("regando", 0.5f);
    for (int i = 0; i < 3; ++i) // long idle: both asleep
        scene.step(kFrame);
    // The earlier animator `anim` comes before both triggers; `later` after `before`.
    before.action = [&] { later.setBool("regando", true); };
    after.action = [&] { anim.setBool("regando", true); };
    scene.step(kFrame);
    EXPECT_FLOAT_EQ(later.motionTime("regando"), 0.125f); // its turn came after the start
    EXPECT_FLOAT_EQ(anim.motionTime("regando"), 0.0f);    // its turn had gone
    EXPECT_TRUE(anim.isPlaying("regando"));
    scene.step(kFrame);
    EXPECT_FLOAT_EQ(later.motionTime("regando"), 0.25f);
    EXPECT_FLOAT_EQ(anim.motionTime("regando"), 0.125f);
    // Played out, they sleep again, and wake again between frames.
    later.setBool("regando", false);
    anim.setBool("regando", false);
    for (int i = 0; i < 6; ++i)
        scene.step(kFrame);
    EXPECT_FALSE(later.isPlaying("regando"));
    later.setBool("regando", true);
    scene.step(kFrame);
    EXPECT_FLOAT_EQ(later.motionTime("regando"), 0.125f);
}

TEST_F(AnimatorTest, OneFramePulsePlaysTheWholeMotionOnce) {
    anim.setBool("regando", true);
    scene.step(kFrame);
    anim.setBool("regando", false);
    // Progress after each frame; the motion ends at 0.5 s and does not replay.
    const float expected[] = {0.25f, 0.5f, 0.75f};
    for (float progress : expected) {
        if (progress > 0.25f)
            scene.step(kFrame);
        const auto p = state("regando");
        EXPECT_FALSE(p.value);
        EXPECT_TRUE(p.playing) << progress;
        EXPECT_FALSE(p.replay);
        EXPECT_FLOAT_EQ(p.progress, progress);
        EXPECT_FLOAT_EQ(anim.motionProgress("regando"), progress);
    }
    scene.step(kFrame);
    const auto p = state("regando");
    EXPECT_FALSE(p.playing);
    EXPECT_EQ(p.progress, 0.0f);
    EXPECT_FALSE(anim.isPlaying("regando"));
}

TEST_F(AnimatorTest, HeldBooleanReplaysAndTheListingMarksTheReplay) {
    anim.setBool("regando", true);
    for (int i = 0; i < 3; ++i)
        scene.step(kFrame);
    EXPECT_FALSE(state("regando").replay);
    scene.step(kFrame); // 0.5 s: the first play ends with the boolean still true
    auto p = state("regando");
    EXPECT_TRUE(p.playing);
    EXPECT_TRUE(p.replay);
    EXPECT_EQ(p.progress, 0.0f);
    // Let go during the replay: it finishes, then stops; a new pulse is a first play again.
    anim.setBool("regando", false);
    for (int i = 0; i < 4; ++i)
        scene.step(kFrame);
    EXPECT_FALSE(state("regando").playing);
    EXPECT_FALSE(state("regando").replay);
    anim.setBool("regando", true);
    p = state("regando");
    EXPECT_TRUE(p.playing);
    EXPECT_FALSE(p.replay);
}

TEST_F(AnimatorTest, ListingHoldsEveryParameterInOrderIncludingUndefinedOnes) {
    anim.defineMotion("new", 0.25f);
    anim.setBool("new", true);
    anim.setBool("suelo", true); // never defined: it keeps its value, its motion is empty
    scene.step(kFrame);
    const auto all = anim.parameters();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "regando");
    EXPECT_FALSE(all[0].value);
    EXPECT_FALSE(all[0].playing);
    EXPECT_EQ(all[1].name, "new");
    EXPECT_TRUE(all[1].value);
    EXPECT_TRUE(all[1].playing);
    EXPECT_FLOAT_EQ(all[1].progress, 0.5f);
    EXPECT_EQ(all[2].name, "suelo");
    EXPECT_TRUE(all[2].value);
    EXPECT_FALSE(all[2].playing);
    EXPECT_EQ(all[2].progress, 0.0f);
    EXPECT_TRUE(anim.getBool("suelo"));
}

TEST_F(AnimatorTest, StayingMotionPlaysOnceWhileHeldAndAgainOnTheNextRise) {
    anim.defineMotion("comprar", 0.5f, Animator::Hold::Stay);
    anim.setBool("comprar", true);
    for (int i = 0; i < 3; ++i)
        scene.step(kFrame);
    EXPECT_TRUE(anim.isPlaying("comprar"));
    scene.step(kFrame);
    EXPECT_FALSE(anim.isPlaying("comprar"));
    EXPECT_TRUE(anim.getBool("comprar"));
    anim.setBool("comprar", true); // still held: nothing new
    scene.step(kFrame);
    EXPECT_FALSE(anim.isPlaying("comprar"));
    anim.setBool("comprar", false);
    anim.setBool("comprar", true);
    EXPECT_TRUE(anim.isPlaying("comprar"));
    EXPECT_FALSE(state("comprar").replay);
}

TEST_F(AnimatorTest, FallMotionPlaysOnTheFallAndReversalsCarryOnFromWhereTheyWere) {
    anim.defineMotion("Abierto", 0.5f, Animator::Hold::Stay);
    anim.defineFallMotion("Abierto", 0.25f);
    // Without a rise the fall has nothing to close.
    anim.setBool("Abierto", false);
    EXPECT_FALSE(anim.isPlaying("Abierto"));

    anim.setBool("Abierto", true);
    for (int i = 0; i < 4; ++i)
        scene.step(kFrame);
    EXPECT_FALSE(anim.isPlaying("Abierto")); // open and resting
    anim.setBool("Abierto", false);
    auto p = state("Abierto");
    EXPECT_TRUE(p.playing);
    EXPECT_TRUE(p.falling);
    EXPECT_EQ(p.progress, 0.0f);
    EXPECT_TRUE(anim.isFalling("Abierto"));
    scene.step(kFrame);
    EXPECT_FLOAT_EQ(anim.motionProgress("Abierto"), 0.5f);
    // Opened again halfway through closing: the rise resumes halfway.
    anim.setBool("Abierto", true);
    p = state("Abierto");
    EXPECT_TRUE(p.playing);
    EXPECT_FALSE(p.falling);
    EXPECT_FLOAT_EQ(p.progress, 0.5f);
    // Closed a quarter into the rise: three quarters of the fall are left to undo it.
    scene.step(kFrame);
    EXPECT_FLOAT_EQ(anim.motionProgress("Abierto"), 0.75f);
    anim.setBool("Abierto", false);
    EXPECT_FLOAT_EQ(anim.motionProgress("Abierto"), 0.25f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(anim.isFalling("Abierto")) << i;
        scene.step(kFrame);
    }
    p = state("Abierto");
    EXPECT_FALSE(p.playing);
    EXPECT_FALSE(p.falling);
    EXPECT_FALSE(p.value);

    // A motion with no fall keeps today's latching: the pulse plays to its end.
    anim.setBool("regando", true);
    scene.step(kFrame);
    anim.setBool("regando", false);
    EXPECT_FALSE(anim.isFalling("regando"));
    EXPECT_FLOAT_EQ(anim.motionProgress("regando"), 0.25f);
}

} // namespace
} // namespace greenrow
