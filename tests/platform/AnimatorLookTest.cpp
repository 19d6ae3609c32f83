// How animators show: a one-frame watering pulse sways a sprite about its base through the
// whole motion and leaves it at rest afterwards; an interface object with an animator is
// neither drawn nor hit until its boolean turns true, pops in (smaller and fainter) on its
// first play only, and stays until the latched motion is over.
#include "platform/sdl/AnimatorLook.hpp"

#include "HeadlessSdl.hpp"
#include "engine/Animator.hpp"
#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiRect.hpp"
#include "platform/sdl/SceneView.hpp"
#include "platform/sdl/UiLayout.hpp"

#include <cmath>
#include <memory>

namespace greenrow {
namespace {

class AnimatorLookTest : public HeadlessSdl {
protected:
    TestServices fakes;
    Scene scene{fakes.services()};
    // Binary fractions, so motion times land exactly on their ends.
    static constexpr double kFrame = 0.125;
    static constexpr float kLength = 0.5f;

    static bool red(Rgba p) { return p.r > 230 && p.g < 40 && p.b < 40; }

    int redOutside(const ScreenRect& rest) const {
        int n = 0;
        for (int y = 0; y < 720; y += 3)
            for (int x = 0; x < 1280; x += 3)
                if (!rest.contains({static_cast<float>(x), static_cast<float>(y)}) &&
                    red(pixel(x, y)))
                    ++n;
        return n;
    }
};

TEST_F(AnimatorLookTest, WateringPulseSwaysThroughTheWholeMotionAboutTheBase) {
    Animator& anim = scene.createObject("Fase1").addComponent<Animator>();
    anim.defineMotion(std::string(AnimatorLook::kWatering), kLength);
    EXPECT_TRUE(AnimatorLook::sway(&anim).still());
    EXPECT_TRUE(AnimatorLook::sway(nullptr).still());

    anim.setBool(AnimatorLook::kWatering, true);
    scene.step(kFrame / 2);
    anim.setBool(AnimatorLook::kWatering, false);
    float largest = 0.0f;
    for (int frame = 1; frame < 8; ++frame) {
        const AnimatorLook::Sway s = AnimatorLook::sway(&anim);
        EXPECT_FALSE(s.still()) << frame;
        EXPECT_LE(std::abs(s.angle), AnimatorLook::kSwayAngle) << frame;
        largest = std::max(largest, std::abs(s.angle));
        // The base stays where it stands.
        const glm::vec4 base = AnimatorLook::swayMatrix(s, 1.0f) * glm::vec4(0, -1, 0, 1);
        EXPECT_NEAR(base.x, 0.0f, 1e-6f) << frame;
        EXPECT_NEAR(base.y, -1.0f, 1e-6f) << frame;
        scene.step(kFrame / 2);
    }
    EXPECT_GT(largest, AnimatorLook::kSwayAngle * 0.8f);
    scene.step(kFrame / 2);
    EXPECT_FALSE(anim.isPlaying(AnimatorLook::kWatering));
    EXPECT_TRUE(AnimatorLook::sway(&anim).still());
    // A switched-off animator leaves the sprite alone.
    anim.setBool(AnimatorLook::kWatering, true);
    scene.step(kFrame);
    anim.setEnabled(false);
    EXPECT_TRUE(AnimatorLook::sway(&anim).still());
}

TEST_F(AnimatorLookTest, SwayIsDrawnLeaningOutOfTheRestingQuadAndBackAgain) {
    SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.transform().setPosition({0, 0, -10});
    SceneObject& plant = scene.createObject("Fase1");
    plant.addComponent<SpriteRenderer>(std::make_shared<Sprite>(Sprite{"maceta", 2.0f, 2.0f}))
        .setColour({1, 0, 0, 1});
    Animator& anim = plant.addComponent<Animator>();
    anim.defineMotion(std::string(AnimatorLook::kWatering), kLength);
    SceneView view(platform->renderer(), art, &log);
    // The 2-unit quad at rest spans about 99 pixels each side of the centre.
    const ScreenRect rest{640 - 104, 360 - 104, 208, 208};

    view.draw(scene);
    EXPECT_EQ(redOutside(rest), 0);
    anim.setBool(AnimatorLook::kWatering, true);
    scene.step(kFrame);
    anim.setBool(AnimatorLook::kWatering, false);
    scene.step(kFrame);
    scene.step(kFrame / 2); // 0.3125 s of 0.5: leaning hard
    view.draw(scene);
    EXPECT_GT(redOutside(rest), 40);
    EXPECT_TRUE(red(pixel(640, 360 + 95))); // the base has not moved
    for (int i = 0; i < 4; ++i)
        scene.step(kFrame);
    view.draw(scene);
    EXPECT_EQ(redOutside(rest), 0);
    EXPECT_TRUE(red(pixel(640 + 95, 360 - 95)));
}

TEST_F(AnimatorLookTest, PresenceFollowsTheLatchedBooleanAndPopsInOnce) {
    Animator& anim = scene.createObject("LevelUp").addComponent<Animator>();
    EXPECT_TRUE(AnimatorLook::presence(anim.object()).shown); // nothing drives it yet
    anim.defineMotion("new", kLength);
    EXPECT_FALSE(AnimatorLook::presence(&anim).shown);

    anim.setBool("new", true);
    auto p = AnimatorLook::presence(&anim);
    EXPECT_TRUE(p.shown);
    EXPECT_TRUE(p.popping());
    EXPECT_FLOAT_EQ(p.scale, AnimatorLook::kPopStartScale);
    EXPECT_EQ(p.alpha, 0.0f);
    float lastAlpha = 0.0f;
    for (int frame = 0; frame < 3; ++frame) {
        scene.step(kFrame);
        p = AnimatorLook::presence(&anim);
        EXPECT_TRUE(p.popping()) << frame;
        EXPECT_GT(p.alpha, lastAlpha) << frame;
        EXPECT_GT(p.scale, AnimatorLook::kPopStartScale) << frame;
        lastAlpha = p.alpha;
    }
    // The boolean stays true: the replays show it whole, with no second pop.
    for (int frame = 0; frame < 5; ++frame) {
        scene.step(kFrame);
        p = AnimatorLook::presence(&anim);
        EXPECT_TRUE(p.shown);
        EXPECT_FALSE(p.popping()) << frame;
    }
    // Let go as a replay starts: shown to the end of that play, then gone.
    anim.setBool("new", false);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_TRUE(AnimatorLook::presence(&anim).shown) << frame;
        scene.step(kFrame);
    }
    EXPECT_FALSE(AnimatorLook::presence(&anim).shown);
    anim.setEnabled(false);
    EXPECT_TRUE(AnimatorLook::presence(&anim).shown);
}

TEST_F(AnimatorLookTest, HiddenBannerIsNeitherDrawnNorHitThenPopsInAndStays) {
    SceneObject& banner = scene.createObject("LevelUp");
    UiRect& rect = UiRect::on(banner);
    rect.size = {400, 200};
    Image& image = banner.addComponent<Image>(std::make_shared<Sprite>(Sprite{"maceta", 1, 1}));
    image.setColour({1, 0, 0, 1});
    image.preserveAspect = false;
    SceneObject& title = scene.createObject("Titulo", &banner);
    UiRect::on(title).size = {300, 60};
    title.addComponent<TextLabel>("Level up!");
    Animator& anim = banner.addComponent<Animator>();
    anim.defineMotion("new", kLength);
    SceneView view(platform->renderer(), art, &log);
    const UiLayout layout(1280, 720);
    // The banner covers 440..840 x 260..460; (446, 266) is inside it, near its corner.
    const glm::vec2 centre{640, 360};

    scene.step(kFrame);
    UiFrame frame = layout.layout(scene);
    EXPECT_EQ(frame.find(&banner), nullptr);
    EXPECT_EQ(frame.find(&title), nullptr);
    EXPECT_EQ(frame.hitAt(centre), nullptr);
    view.draw(scene);
    const Rgba background = pixel(640, 300);
    EXPECT_GT(background.g, 200);
    EXPECT_FALSE(red(pixel(446, 266)));

    anim.setBool("new", true);
    scene.step(kFrame);
    frame = layout.layout(scene);
    ASSERT_NE(frame.find(&banner), nullptr);
    EXPECT_NE(frame.find(&title), nullptr);
    EXPECT_NE(frame.hitAt(centre), nullptr);
    view.draw(scene);
    const Rgba fading = pixel(640, 300);
    EXPECT_GT(fading.r, 230);
    EXPECT_GT(fading.g, 20); // partly see-through
    EXPECT_LT(fading.g, background.g - 40);
    EXPECT_FALSE(red(pixel(446, 266))); // not yet full size

    for (int i = 0; i < 4; ++i)
        scene.step(kFrame);
    view.draw(scene);
    EXPECT_TRUE(red(pixel(640, 300)));
    EXPECT_TRUE(red(pixel(446, 266)));

    anim.setBool("new", false);
    for (int i = 0; i < 4; ++i)
        scene.step(kFrame);
    view.draw(scene);
    EXPECT_FALSE(red(pixel(640, 300)));
    EXPECT_EQ(layout.layout(scene).find(&banner), nullptr);
}

} // namespace
} // namespace greenrow
