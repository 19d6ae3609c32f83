// How animators show: a one-frame watering pulse sways a sprite about its base through the
// whole motion and leaves it at rest afterwards; a walking figure bobs and waddles two
// steps a stride and a buyer hops once; an interface object with an animator is neither
// drawn nor hit until its boolean turns true, pops in (smaller and fainter) on its first
// play only, and stays until the latched motion is over; a panel slides in from its edge
// and out again, hit where it is seen and still once open; a badge pulses. With reduced
// motion the panel, the badge, the pop-in and the walk keep still, while the purchase hop
// and the watering sway still play. A sprite turned to face the camera reads as drawn, not
// mirrored.
#include "platform/sdl/AnimatorLook.hpp"

#include "HeadlessSdl.hpp"
#include "engine/Animator.hpp"
#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiRect.hpp"
#include "platform/sdl/SceneView.hpp"
#include "platform/sdl/UiLayout.hpp"
#include "platform/sdl/WorldRenderer.hpp"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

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

// The base of a posed quad of half height 1: where the bottom centre goes.
glm::vec2 baseOf(const AnimatorLook::Sway& s) {
    const glm::vec4 b = AnimatorLook::swayMatrix(s, 1.0f) * glm::vec4(0, -1, 0, 1);
    return {b.x, b.y};
}

TEST_F(AnimatorLookTest, WalkingBobsTwoStepsAStrideAndStopsAtRest) {
    Animator& anim = scene.createObject("Figura").addComponent<Animator>();
    anim.defineMotion(std::string(AnimatorLook::kWalking), 1.0f);
    anim.setBool(AnimatorLook::kWalking, true);
    constexpr double kTick = 1.0 / 32.0;
    // Over two strides: the lift rises and falls four times, the lean swings both ways.
    int steps = 0;
    bool rising = false;
    float last = 0.0f;
    float leanLeft = 0.0f;
    float leanRight = 0.0f;
    for (int i = 0; i < 64; ++i) {
        scene.step(kTick);
        const AnimatorLook::Sway s = AnimatorLook::pose(&anim);
        EXPECT_GE(s.lift, 0.0f) << i;
        EXPECT_LE(s.lift, AnimatorLook::kWalkBob) << i;
        EXPECT_LE(std::abs(s.angle), AnimatorLook::kWaddleAngle) << i;
        // Only lifted, never slid sideways: the feet stay under the figure.
        EXPECT_NEAR(baseOf(s).x, 0.0f, 1e-6f) << i;
        EXPECT_NEAR(baseOf(s).y, -1.0f + 2.0f * s.lift, 1e-5f) << i;
        if (rising && s.lift < last)
            ++steps;
        rising = s.lift > last;
        last = s.lift;
        leanLeft = std::max(leanLeft, s.angle);
        leanRight = std::min(leanRight, s.angle);
    }
    EXPECT_EQ(steps, 4);
    EXPECT_GT(leanLeft, AnimatorLook::kWaddleAngle * 0.9f);
    EXPECT_LT(leanRight, -AnimatorLook::kWaddleAngle * 0.9f);
    // Stopped mid-stride: the stride is finished, then the figure stands still.
    for (int i = 0; i < 8; ++i)
        scene.step(kTick);
    anim.setBool(AnimatorLook::kWalking, false);
    EXPECT_FALSE(AnimatorLook::pose(&anim).still());
    for (int i = 0; i < 24; ++i)
        scene.step(kTick);
    EXPECT_TRUE(AnimatorLook::pose(&anim).still());
    EXPECT_FALSE(anim.isPlaying(AnimatorLook::kWalking));
}

TEST_F(AnimatorLookTest, PurchaseHopsOnceWithASquashAndAStretchThenStands) {
    Animator& anim = scene.createObject("Figura").addComponent<Animator>();
    anim.defineMotion(std::string(AnimatorLook::kWalking), 1.0f);
    anim.defineMotion(std::string(AnimatorLook::kBuying), 0.8f, Animator::Hold::Stay);
    anim.setBool(AnimatorLook::kWalking, true);
    scene.step(0.25);
    // "comprar" is set and never cleared: one hop, which takes over from the walk.
    anim.setBool(AnimatorLook::kWalking, false);
    anim.setBool(AnimatorLook::kBuying, true);
    constexpr double kTick = 0.8 / 40.0;
    int takeOffs = 0;
    bool airborne = false;
    float highest = 0.0f;
    float squashed = 1.0f;
    float stretched = 1.0f;
    for (int i = 0; i < 60; ++i) {
        scene.step(kTick);
        const AnimatorLook::Sway s = AnimatorLook::pose(&anim);
        EXPECT_EQ(s.angle, 0.0f) << i;
        if (!airborne && s.lift > 0.0f)
            ++takeOffs;
        airborne = s.lift > 0.0f;
        highest = std::max(highest, s.lift);
        squashed = std::min(squashed, s.scale.y);
        stretched = std::max(stretched, s.scale.y);
    }
    EXPECT_EQ(takeOffs, 1);
    EXPECT_NEAR(highest, AnimatorLook::kHopHeight, 0.01f);
    EXPECT_LT(squashed, 1.0f - AnimatorLook::kHopSquash * 0.9f);
    EXPECT_GT(stretched, 1.0f + AnimatorLook::kHopSquash * 0.7f);
    EXPECT_TRUE(AnimatorLook::pose(&anim).still());
    EXPECT_FALSE(anim.isPlaying(AnimatorLook::kBuying)); // nothing left to redraw for
}

TEST_F(AnimatorLookTest, PanelSlidesInFromItsEdgeRestsAndSlidesOutOnTheFall) {
    const UiLayout layout(1280, 720);
    struct Case {
        glm::vec2 anchor; // where the panel sits
        glm::vec2 away;   // the way it leaves
    };
    const Case cases[] = {{{1.0f, 0.5f}, {1, 0}}, {{0.0f, 0.5f}, {-1, 0}}, {{0.5f, 0.0f}, {0, 1}}};
    for (const Case& c : cases) {
        Scene panels{fakes.services()};
        SceneObject& panel = panels.createObject("InfoTiendaGui");
        UiRect& rect = UiRect::on(panel);
        rect.anchorMin = rect.anchorMax = rect.pivot = c.anchor;
        rect.size = {420, 300};
        panel.addComponent<Image>(std::make_shared<Sprite>(Sprite{"ui:panel", 1, 1}));
        SceneObject& button = panels.createObject("CerrarMenu", &panel);
        UiRect::on(button).size = {60, 60};
        button.addComponent<Button>();
        Animator& anim = panel.addComponent<Animator>();
        anim.defineMotion(std::string(AnimatorLook::kOpen), kLength, Animator::Hold::Stay);
        anim.defineFallMotion(std::string(AnimatorLook::kOpen), kLength);
        const ScreenRect screen = layout.screen();
        const ScreenRect rest = layout.resolve(rect, screen);
        auto placedAt = [&]() -> std::optional<ScreenRect> {
            const UiFrame frame = layout.layout(panels);
            const UiNode* node = frame.find(&panel);
            if (node == nullptr)
                return std::nullopt;
            // The button travels with it and is hit where it is drawn.
            const UiNode* inner = frame.find(&button);
            EXPECT_NE(inner, nullptr);
            if (inner != nullptr && layout.screen().contains(inner->rect.centre())) {
                EXPECT_EQ(frame.hitAt(inner->rect.centre()), inner);
            }
            return node->rect;
        };
        auto along = [&](const ScreenRect& r) {
            return glm::dot(glm::vec2(r.x - rest.x, r.y - rest.y), c.away);
        };

        EXPECT_FALSE(placedAt().has_value());
        anim.setBool(AnimatorLook::kOpen, true);
        auto at = placedAt();
        ASSERT_TRUE(at.has_value());
        EXPECT_FALSE(at->intersect(screen).w > 0.0f && at->intersect(screen).h > 0.0f)
            << "starts wholly off screen";
        float last = along(*at);
        for (int i = 0; i < 4; ++i) {
            panels.step(kFrame);
            at = placedAt();
            ASSERT_TRUE(at.has_value());
            EXPECT_LT(along(*at), last) << i;
            last = along(*at);
        }
        EXPECT_EQ(*at, rest);
        // Open and resting: drawn in place, nothing playing, so an idle window stays cheap.
        for (int i = 0; i < 8; ++i)
            panels.step(kFrame);
        EXPECT_EQ(*placedAt(), rest);
        EXPECT_FALSE(anim.isPlaying(AnimatorLook::kOpen));

        anim.setBool(AnimatorLook::kOpen, false);
        last = 0.0f;
        for (int i = 0; i < 4; ++i) {
            panels.step(kFrame);
            at = placedAt();
            if (i < 3) {
                ASSERT_TRUE(at.has_value()) << i;
                EXPECT_GT(along(*at), last) << i;
                last = along(*at);
            }
        }
        EXPECT_FALSE(placedAt().has_value()) << "gone once it has slid out";
    }
}

TEST_F(AnimatorLookTest, AlertBadgePulsesWhileShownAndFadesInOnce) {
    Animator& anim = scene.createObject("AccionCliente").addComponent<Animator>();
    anim.defineMotion(std::string(AnimatorLook::kAlert), 1.2f);
    EXPECT_FALSE(AnimatorLook::presence(&anim).shown);
    anim.setBool(AnimatorLook::kAlert, true);
    EXPECT_EQ(AnimatorLook::presence(&anim).alpha, 0.0f);
    constexpr double kTick = 0.3;
    // Each 1.2 s play: 1, up to the peak halfway, back to 1.
    const float expected[] = {1.0f + 0.5f * (AnimatorLook::kPulseScale - 1.0f),
                              AnimatorLook::kPulseScale,
                              1.0f + 0.5f * (AnimatorLook::kPulseScale - 1.0f), 1.0f};
    for (int play = 0; play < 2; ++play)
        for (float scale : expected) {
            scene.step(kTick);
            const auto p = AnimatorLook::presence(&anim);
            EXPECT_TRUE(p.shown);
            EXPECT_NEAR(p.scale, scale, 1e-4f) << play;
            EXPECT_EQ(p.alpha, 1.0f) << play;
            EXPECT_EQ(p.slide, 0.0f);
        }
    anim.setBool(AnimatorLook::kAlert, false);
    for (int i = 0; i < 4; ++i)
        scene.step(kTick);
    EXPECT_FALSE(AnimatorLook::presence(&anim).shown);
}

TEST_F(AnimatorLookTest, ReducedMotionStillsWhatDecoratesAndKeepsWhatAnswersThePlayer) {
    const UiLayout layout(1280, 720);
    SceneObject& panel = scene.createObject("InfoTiendaGui");
    UiRect& rect = UiRect::on(panel);
    rect.anchorMin = rect.anchorMax = rect.pivot = {1.0f, 0.5f};
    rect.size = {420, 300};
    panel.addComponent<Image>(std::make_shared<Sprite>(Sprite{"ui:panel", 1, 1}));
    Animator& sliding = panel.addComponent<Animator>();
    sliding.defineMotion(std::string(AnimatorLook::kOpen), kLength, Animator::Hold::Stay);
    sliding.defineFallMotion(std::string(AnimatorLook::kOpen), kLength);
    Animator& badge = scene.createObject("AccionCliente").addComponent<Animator>();
    badge.defineMotion(std::string(AnimatorLook::kAlert), kLength);
    Animator& banner = scene.createObject("LevelUp").addComponent<Animator>();
    banner.defineMotion("new", kLength);
    Animator& figure = scene.createObject("Figura").addComponent<Animator>();
    figure.defineMotion(std::string(AnimatorLook::kWalking), 1.0f);
    Animator& buyer = scene.createObject("Comprador").addComponent<Animator>();
    buyer.defineMotion(std::string(AnimatorLook::kBuying), 0.8f, Animator::Hold::Stay);
    Animator& plant = scene.createObject("Planta").addComponent<Animator>();
    plant.defineMotion(std::string(AnimatorLook::kWatering), 1.0f);

    // The player's choice wins over the system's wish, which holds until one is made.
    struct Case {
        std::optional<bool> choice;
        bool system;
        bool reduced;
    };
    const Case cases[] = {{std::nullopt, false, false},
                          {std::nullopt, true, true},
                          {false, true, false},
                          {true, false, true}};
    const ScreenRect rest = layout.resolve(rect, layout.screen());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << (c.choice ? int(*c.choice) : -1)
                                        << ", system " << c.system);
        fakes.motion.setChoice(c.choice);
        fakes.motion.setSystemPrefersReduced(c.system);
        ASSERT_EQ(fakes.motion.reduced(), c.reduced);
        for (Animator* a : {&sliding, &badge, &banner, &figure, &buyer, &plant})
            for (const auto& p : a->parameters())
                a->setBool(p.name, false);
        for (int i = 0; i < 16; ++i)
            scene.step(kFrame);

        sliding.setBool(AnimatorLook::kOpen, true);
        badge.setBool(AnimatorLook::kAlert, true);
        banner.setBool("new", true);
        figure.setBool(AnimatorLook::kWalking, true);
        buyer.setBool(AnimatorLook::kBuying, true);
        plant.setBool(AnimatorLook::kWatering, true);
        scene.step(kFrame);
        // The panel is where it rests at once, or on its way there.
        const UiFrame opening = layout.layout(scene);
        const UiNode* placed = opening.find(&panel);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->rect == rest, c.reduced);
        // Shown all the same, and still: no pulse, no pop, no bob.
        const auto pulse = AnimatorLook::presence(&badge);
        EXPECT_TRUE(pulse.shown);
        EXPECT_EQ(pulse.scale == 1.0f && pulse.alpha == 1.0f, c.reduced);
        const auto pop = AnimatorLook::presence(&banner);
        EXPECT_TRUE(pop.shown);
        EXPECT_EQ(pop.popping(), !c.reduced);
        EXPECT_EQ(AnimatorLook::pose(&figure).still(), c.reduced);
        // A sale's hop and a watering's sway answer the player: they play either way.
        EXPECT_FALSE(AnimatorLook::pose(&buyer).still());
        EXPECT_FALSE(AnimatorLook::pose(&plant).still());

        // Closed once open, the panel is gone at once, or slides away.
        for (int i = 0; i < 8; ++i)
            scene.step(kFrame);
        sliding.setBool(AnimatorLook::kOpen, false);
        scene.step(kFrame);
        EXPECT_EQ(layout.layout(scene).find(&panel) == nullptr, c.reduced);
    }
}

TEST_F(AnimatorLookTest, SpriteTurnedToFaceTheCameraReadsAsDrawn) {
    // Red on the picture's left half, blue on its right.
    writeArt("halves", "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                       "<rect width='32' height='64' fill='#ff0000'/>"
                       "<rect x='32' width='32' height='64' fill='#0000ff'/></svg>");
    SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.transform().setPosition({0, 0, -10});
    SceneObject& figure = scene.createObject("Figura");
    figure.addComponent<SpriteRenderer>(std::make_shared<Sprite>(Sprite{"halves", 2.0f, 2.0f}));
    SceneView view(platform->renderer(), art, &log);
    auto readsAsDrawn = [&] {
        view.draw(scene);
        const Rgba left = pixel(640 - 50, 360);
        const Rgba right = pixel(640 + 50, 360);
        return left.r > 200 && left.b < 60 && right.b > 200 && right.r < 60;
    };
    const auto* sprite = figure.getComponent<SpriteRenderer>();
    // As the garden has it (facing away from the camera), turned round to face it, and
    // turned to face it from off to one side.
    EXPECT_FALSE(WorldRenderer::seenFromBehind(WorldRenderer::spriteCorners(*sprite),
                                               camera.transform().position()));
    EXPECT_TRUE(readsAsDrawn());
    for (glm::vec3 eye : {glm::vec3(0, 0, -10), glm::vec3(3, 1, -10)}) {
        figure.transform().lookAt(eye);
        EXPECT_TRUE(WorldRenderer::seenFromBehind(WorldRenderer::spriteCorners(*sprite),
                                                  camera.transform().position()));
        if (eye.x == 0.0f) {
            EXPECT_TRUE(readsAsDrawn());
        }
    }
    // An explicit flip still flips.
    figure.transform().lookAt({0, 0, -10});
    figure.getComponent<SpriteRenderer>()->flipX = true;
    EXPECT_FALSE(readsAsDrawn());
}

} // namespace
} // namespace greenrow
