// World visuals as data: a particle burst ends and removes itself through the frame loop,
// template copies of it are independent, and a sprite's material keeps named colours.
#include "engine/ParticleEffect.hpp"
#include "engine/Scene.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Template.hpp"
#include "engine/TestServices.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

// Steps a scene in fixed frames to follow a particle effect from emission to its end, then checks
// that copies made from a template share no state. The timed tests use burst, whose effect emits
// for 0.5 s and is over at 0.75 s, the sixth frame of 0.125 s. The material colour test needs
// neither scene nor frames.
struct VisualsTest : ::testing::Test {
    TestServices fakes;
    Scene scene{fakes.services()};

    // Binary fractions, so the summed age lands exactly on duration + lifetime.
    static constexpr double kFrame = 0.125;

    ParticleEffect& burst(SceneObject& o) {
        o.addComponent<SpriteRenderer>();
        auto& effect = o.addComponent<ParticleEffect>();
        effect.duration = 0.5f;
        effect.lifetime = 0.25f;
        return effect;
    }
};

TEST_F(VisualsTest, ParticleEffectRemovesItsObjectWhenTheLastParticleIsGone) {
    SceneObject& o = scene.createObject("Chispas");
    ParticleEffect& effect = burst(o);
    Ref<SceneObject> handle(o);
    for (int frame = 1; frame <= 5; ++frame) {
        scene.step(kFrame);
        // Must stop the test on failure: effect belongs to this object, and the next check would
        // read it after its removal.
        ASSERT_TRUE(handle) << "frame " << frame;
        // Emission ends on frame 4, at age 4 x 0.125 = 0.5; frame 5 passes with only leftover
        // particles.
        EXPECT_EQ(effect.emitting(), frame < 4) << "frame " << frame;
    }
    EXPECT_FALSE(effect.finished());
    // The sixth frame brings the age to 0.75. From here only the handle may be asked, since o and
    // effect refer to a removed object.
    scene.step(kFrame);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(VisualsTest, ParticleEffectThatKeepsItsObjectJustStops) {
    SceneObject& o = scene.createObject("Chispas");
    ParticleEffect& effect = burst(o);
    effect.destroyObjectWhenDone = false;
    for (int frame = 0; frame < 10; ++frame)
        scene.step(kFrame);
    EXPECT_TRUE(o.alive());
    EXPECT_TRUE(effect.finished());
    // Ten frames make 1.25 s, but the age stops at the finish, 0.5 + 0.25.
    EXPECT_EQ(effect.age(), 0.75f);
    effect.restart();
    scene.step(kFrame);
    // One frame after the restart: the age began again from 0 and the finished effect runs once
    // more.
    EXPECT_EQ(effect.age(), 0.125f);
}

TEST_F(VisualsTest, TemplateCopiesOfAParticleEffectAreIndependent) {
    Template sparkle(
        "Sparkle",
        [](Scene& s, SceneObject* parent) -> SceneObject& {
            SceneObject& o = s.createObject("Sparkle", parent);
            o.addComponent<SpriteRenderer>().setMaterialColour(SpriteRenderer::kEmissionColour,
                                                               {0, 0, 0, 1});
            auto& effect = o.addComponent<ParticleEffect>();
            effect.count = 20;
            return o;
        },
        fakes.services());

    SceneObject& first = sparkle.instantiate(scene, nullptr);
    // A frame between the two copies gives them different ages, so a shared clock would show.
    scene.step(kFrame);
    SceneObject& second = sparkle.instantiate(scene, nullptr);
    scene.step(kFrame);

    auto* a = first.getComponent<ParticleEffect>();
    auto* b = second.getComponent<ParticleEffect>();
    ASSERT_TRUE(a && b && a != b);
    // Only the first copy is altered; the second copy and the template's own instance must keep 20
    // and black.
    a->count = 3;
    first.getComponent<SpriteRenderer>()->setMaterialColour(SpriteRenderer::kEmissionColour,
                                                            {1, 0.5f, 0, 1});

    EXPECT_EQ(a->age(), 0.25f);
    EXPECT_EQ(b->age(), 0.125f); // started a frame later
    EXPECT_EQ(b->count, 20);
    // Read by its literal name although it was written through kEmissionColour: both name the same
    // entry.
    EXPECT_EQ(second.getComponent<SpriteRenderer>()->materialColour("_EmisColor"),
              (Colour{0, 0, 0, 1}));
    const auto* own = sparkle.own<ParticleEffect>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->count, 20);
    EXPECT_EQ(own->age(), 0.0f); // the template's instance never runs
    EXPECT_EQ(sparkle.own<SpriteRenderer>()->materialColour("_EmisColor"), (Colour{0, 0, 0, 1}));
}

TEST(SpriteRendererTest, MaterialColoursAreSetByNameAndAbsentUntilSet) {
    SpriteRenderer renderer;
    // An unset name gives an empty result that tests false, not a default colour.
    EXPECT_FALSE(renderer.materialColour("_EmisColor"));
    renderer.setMaterialColour("_EmisColor", {1, 0, 0, 1});
    renderer.setMaterialColour("_Tint", {0, 1, 0, 1});
    renderer.setMaterialColour("_EmisColor", {0, 0, 1, 1}); // overwrites, no duplicate
    EXPECT_EQ(renderer.materialColour("_EmisColor"), (Colour{0, 0, 1, 1}));
    // Three calls with two names leave two entries.
    EXPECT_EQ(renderer.materialColours().size(), 2u);
}

} // namespace
} // namespace greenrow
