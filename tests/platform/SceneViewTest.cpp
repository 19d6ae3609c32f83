// Drawing a scene headless: the camera's view of a sprite, a world label and an interface
// label all reach the frame; missing art shows a placeholder and is reported once; the
// screen capture saves the frame as a PNG; a frame is drawn again only when it changed; particle
// bursts follow from their age alone, and looping ones keep going.
#include "platform/sdl/SceneView.hpp"

#include "HeadlessSdl.hpp"
#include "engine/Camera.hpp"
#include "engine/ParticleEffect.hpp"
#include "engine/Scene.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Text3D.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiRect.hpp"
#include "platform/sdl/CameraView.hpp"
#include "platform/sdl/SdlScreenCapture.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace greenrow {
namespace {

class SceneViewTest : public HeadlessSdl {
protected:
    TestServices fakes;
    Scene scene{fakes.services()};

    void addCamera() {
        SceneObject& camera = scene.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<Camera>();
        camera.transform().setPosition({0, 0, -10});
    }

    SpriteRenderer& addSprite(const std::string& name, glm::vec3 at, Colour tint) {
        SceneObject& o = scene.createObject(name);
        o.transform().setPosition(at);
        auto& sprite =
            o.addComponent<SpriteRenderer>(std::make_shared<Sprite>(Sprite{name, 2.0f, 2.0f}));
        sprite.setColour(tint);
        return sprite;
    }

    // Pixels in the box darker than the light background: drawn text.
    int darkPixels(int x, int y, int w, int h) const {
        int n = 0;
        for (int j = y; j < y + h; j += 2)
            for (int i = x; i < x + w; i += 2) {
                const Rgba p = pixel(i, j);
                if (p.r + p.g + p.b < 300)
                    ++n;
            }
        return n;
    }

    static bool near(Rgba p, int r, int g, int b) {
        return std::abs(p.r - r) <= 6 && std::abs(p.g - g) <= 6 && std::abs(p.b - b) <= 6;
    }
};

TEST_F(SceneViewTest, DrawsTheCameraViewOfASpriteAWorldTextAndAnInterfaceLabel) {
    addCamera();
    addSprite("maceta", {0, 0, 0}, {1.0f, 0.5f, 0.25f, 1.0f});
    SceneObject& tag = scene.createObject("Precio");
    tag.transform().setPosition({0, -2.5f, 0});
    Text3D& price = tag.addComponent<Text3D>("$ 120");
    price.colour = {0.1f, 0.2f, 0.1f, 1.0f};
    SceneObject& title = scene.createObject("Titulo");
    UiRect& rect = UiRect::on(title);
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1.0f};
    rect.size = {400, 80};
    TextLabel& label = title.addComponent<TextLabel>("Greenrow");
    label.colour = {0.2f, 0.25f, 0.2f, 1.0f};
    label.fontSize = 48;

    SceneView view(platform->renderer(), art, &log);
    ASSERT_TRUE(view.text().ready());
    view.draw(scene);
    EXPECT_EQ(view.world().drawnLastFrame(), 2u);

    // A 2-unit quad 10 units ahead with a 40 degree view: 720 / (2 * 10 * tan 20) ~ 99
    // pixels per unit, so it spans about 198 pixels around the centre.
    EXPECT_TRUE(near(pixel(640, 360), 255, 128, 64));
    EXPECT_TRUE(near(pixel(640 + 90, 360 - 90), 255, 128, 64));
    EXPECT_FALSE(near(pixel(640 + 110, 360), 255, 128, 64));
    EXPECT_FALSE(near(pixel(100, 600), 255, 128, 64));
    // The world text stands about 250 pixels below the centre; the title along the top.
    EXPECT_GT(darkPixels(540, 590, 200, 40), 20);
    EXPECT_GT(darkPixels(440, 0, 400, 80), 40);
    EXPECT_EQ(darkPixels(100, 300, 200, 100), 0);
}

TEST_F(SceneViewTest, MissingArtDrawsAPlaceholderAndIsReportedOnce) {
    addCamera();
    addSprite("no-such-art", {0, 0, 0}, Colour::white());
    SceneView view(platform->renderer(), art, &log);
    view.draw(scene);
    view.draw(scene);
    EXPECT_EQ(view.world().drawnLastFrame(), 1u);
    const Rgba p = pixel(640, 360);
    const bool placeholder = near(p, 255, 0, 200) || near(p, 255, 255, 255);
    EXPECT_TRUE(placeholder) << p.r << "," << p.g << "," << p.b;
    const auto& lines = log.lines();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const auto& l) { return l.text.find("no-such-art") != std::string::npos; }),
              1);
    EXPECT_EQ(view.art().missing().count("no-such-art"), 1u);
}

TEST_F(SceneViewTest, ThingsOffTheScreenMakeNoArtAndAreNotDrawn) {
    // The other place's things: far to the side, ahead of the camera all the same.
    addCamera();
    addSprite("maceta", {400, 0, 0}, Colour::white());
    scene.createObject("Precio").transform().setPosition({400, -2.5f, 0});
    scene.findByPath("Precio").front()->addComponent<Text3D>("25");
    SceneView view(platform->renderer(), art, &log);
    view.draw(scene);
    EXPECT_EQ(view.world().drawnLastFrame(), 0u);
    EXPECT_EQ(view.art().cachedTextures(), 0u);
    // Half on the screen is drawn.
    scene.findByPath("maceta").front()->transform().setPosition({7.0f, 0, 0});
    view.draw(scene);
    EXPECT_EQ(view.world().drawnLastFrame(), 1u);
}

TEST_F(SceneViewTest, APictureLargerThanTheScreenShowsItsPartsWhereTheyBelong) {
    // Four quarters, 20 x 12 units (about 1980 x 1190 pixels) with their corner off the
    // screen's centre: each quarter lies on its side of that corner all over the screen,
    // the lower right (the far half of the quad's triangles) as much as the upper left.
    writeArt("fondo", "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='120'>"
                      "<rect width='100' height='60' fill='#ff0000'/>"
                      "<rect x='100' width='100' height='60' fill='#00ff00'/>"
                      "<rect y='60' width='100' height='60' fill='#0000ff'/>"
                      "<rect x='100' y='60' width='100' height='60' fill='#ffff00'/></svg>");
    addCamera();
    SceneObject& o = scene.createObject("Fondo");
    o.transform().setPosition({1.5f, -1.0f, 0.0f});
    o.addComponent<SpriteRenderer>(std::make_shared<Sprite>(Sprite{"fondo", 20.0f, 12.0f}));
    SceneView view(platform->renderer(), art, &log);
    view.draw(scene);
    const CameraView camera = *CameraView::of(scene, {1280, 720});
    const glm::vec2 corner = glm::vec2(*camera.project({1.5f, -1.0f, 0.0f}));
    const struct {
        float dx;
        float dy;
        int r, g, b;
    } probes[] = {
        {-30, -30, 255, 0, 0},  {30, -30, 0, 255, 0},    {-30, 30, 0, 0, 255},
        {30, 30, 255, 255, 0},  {-700, -400, 255, 0, 0}, {450, 250, 255, 255, 0},
        {-30, 250, 0, 0, 255},  {30, 250, 255, 255, 0},  {450, -30, 0, 255, 0},
        {450, 30, 255, 255, 0},
    };
    for (const auto& probe : probes) {
        const int x = std::clamp(static_cast<int>(corner.x + probe.dx), 0, 1279);
        const int y = std::clamp(static_cast<int>(corner.y + probe.dy), 0, 719);
        const Rgba p = pixel(x, y);
        EXPECT_TRUE(near(p, probe.r, probe.g, probe.b))
            << "at " << x << "," << y << ": " << p.r << "," << p.g << "," << p.b;
    }
}

TEST_F(SceneViewTest, TheAppsNoticeShowsAtTheBottomOverTheFrame) {
    addCamera();
    SceneView view(platform->renderer(), art, &log);
    view.draw(scene);
    const Rgba before = pixel(640, 690);
    EXPECT_TRUE(view.drawIfChanged(scene, "Saving is failing: still trying"));
    const Rgba after = pixel(640 - 150, 690);
    EXPECT_FALSE(near(before, 190, 62, 54));
    EXPECT_GT(after.r, after.g + 60) << after.r << "," << after.g << "," << after.b;
    // Nothing of it near the top.
    EXPECT_TRUE(near(pixel(640, 40), pixel(640, 60).r, pixel(640, 60).g, pixel(640, 60).b));
}

TEST_F(SceneViewTest, ANoticeOfTwoLinesStandsTallerInOnePill) {
    addCamera();
    SceneView view(platform->renderer(), art, &log);
    // The pill's red in a band above where a one-line notice ends.
    const auto redAbove = [&] {
        int red = 0;
        for (int x = 400; x < 880; x += 4)
            for (int y = 640; y < 660; y += 4) {
                const Rgba p = pixel(x, y);
                red += p.r > p.g + 60 ? 1 : 0;
            }
        return red;
    };
    ASSERT_TRUE(view.drawIfChanged(scene, "The save was damaged and was moved aside."));
    EXPECT_EQ(redAbove(), 0);
    ASSERT_TRUE(view.drawIfChanged(
        scene, "The save was damaged and was moved aside.\nBackup 1 holds the game of today."));
    EXPECT_GT(redAbove(), 20);
}

TEST_F(SceneViewTest, AFrameIsDrawnAgainOnlyWhenWhatItShowsChanged) {
    addCamera();
    SpriteRenderer& pot = addSprite("maceta", {0, 0, 0}, Colour::white());
    SceneObject& tag = scene.createObject("Precio");
    tag.transform().setPosition({0, -2.5f, 0});
    Text3D& price = tag.addComponent<Text3D>("$ 120");
    SceneView view(platform->renderer(), art, &log);
    ASSERT_TRUE(view.drawIfChanged(scene));
    EXPECT_FALSE(view.drawIfChanged(scene));

    struct Case {
        const char* what;
        std::function<void()> change;
        float tolerance;
        bool drawn;
        std::string_view notice = {};
    };
    const Case cases[] = {
        {"nothing", [] {}, 0.0f, false},
        {"a tint",
         [&] {
             pot.setColour({1.0f, 0.5f, 0.5f, 1.0f});
         },
         0.0f, true},
        {"a text of the same length", [&] { price.setText("$ 125"); }, 0.0f, true},
        {"a hair's move, exact",
         [&] {
             pot.transform().setPosition({0.0005f, 0, 0});
         },
         0.0f, true},
        {"a hair's move, tolerated",
         [&] {
             pot.transform().setPosition({0.001f, 0, 0});
         },
         0.5f, false},
        {"a visible move, tolerated",
         [&] {
             pot.transform().setPosition({0.5f, 0, 0});
         },
         0.5f, true},
        {"the screen lost", [&] { view.invalidate(); }, 0.5f, true},
        {"an app notice", [] {}, 0.0f, true, "Saving is failing"},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(view.drawIfChanged(scene, c.notice, c.tolerance), c.drawn) << c.what;
    }
    // What is drawn from the list is what drawing at once gives.
    const Rgba listed = pixel(640, 360);
    view.draw(scene);
    const Rgba direct = pixel(640, 360);
    EXPECT_TRUE(near(listed, direct.r, direct.g, direct.b));
}

TEST_F(SceneViewTest, WhereTheScreenIsKeptOnlyWhatChangedIsDrawnAgain) {
    addCamera();
    addSprite("maceta", {0, 0, 0}, Colour::white());
    SceneObject& tag = scene.createObject("Precio");
    tag.transform().setPosition({0, -2.5f, 0});
    Text3D& price = tag.addComponent<Text3D>("$ 120");
    SceneView view(platform->renderer(), art, &log);
    view.setScreenKept(true);
    ASSERT_TRUE(view.drawIfChanged(scene));
    // A mark far from the label: drawing only the label's part of the screen keeps it.
    SDL_SetRenderDrawColor(platform->renderer(), 255, 0, 255, 255);
    const SDL_Rect mark{10, 10, 4, 4};
    SDL_RenderFillRect(platform->renderer(), &mark);
    price.setText("$ 125");
    ASSERT_TRUE(view.drawIfChanged(scene));
    EXPECT_TRUE(near(pixel(11, 11), 255, 0, 255));
    // And the part drawn again is what the whole frame drawn afresh shows there.
    const CameraView camera = *CameraView::of(scene, {1280, 720});
    const glm::vec3 at = *camera.project(tag.transform().position());
    const SDL_Rect around{static_cast<int>(at.x) - 60, static_cast<int>(at.y) - 20, 120, 40};
    std::vector<Rgba> part;
    for (int y = around.y; y < around.y + around.h; ++y)
        for (int x = around.x; x < around.x + around.w; ++x)
            part.push_back(pixel(x, y));
    view.draw(scene);
    int differ = 0;
    for (int y = around.y, i = 0; y < around.y + around.h; ++y)
        for (int x = around.x; x < around.x + around.w; ++x, ++i) {
            const Rgba p = pixel(x, y);
            const Rgba& q = part[static_cast<std::size_t>(i)];
            if (p.r != q.r || p.g != q.g || p.b != q.b)
                ++differ;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_FALSE(near(pixel(11, 11), 255, 0, 255));
}

TEST_F(SceneViewTest, WithoutACameraOnlyTheBackgroundIsDrawn) {
    addSprite("maceta", {0, 0, 0}, {1.0f, 0.5f, 0.25f, 1.0f});
    SceneView view(platform->renderer(), art, &log);
    view.draw(scene);
    EXPECT_EQ(view.world().drawnLastFrame(), 0u);
    EXPECT_FALSE(near(pixel(640, 360), 255, 128, 64));
}

TEST_F(SceneViewTest, CaptureSavesTheFreshlyDrawnFrameAsAPng) {
    addCamera();
    addSprite("maceta", {0, 0, 0}, {0.25f, 0.5f, 1.0f, 1.0f});
    SceneView view(platform->renderer(), art, &log);
    SdlScreenCapture capture(platform->renderer(), [&] { view.draw(scene); });
    // Whatever the renderer last held, the capture draws the scene first.
    SDL_SetRenderDrawColor(platform->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(platform->renderer());
    const std::string path = (art / "shot.png").string();
    ASSERT_TRUE(capture.capture(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1280);
    EXPECT_EQ(rgba->h, 720);
    const Uint8* centre = static_cast<const Uint8*>(rgba->pixels) + 360 * rgba->pitch + 640 * 4;
    EXPECT_TRUE(near({centre[0], centre[1], centre[2], centre[3]}, 64, 128, 255));
    EXPECT_EQ(centre[3], 255);
    SDL_FreeSurface(rgba);

    EXPECT_FALSE(SdlScreenCapture(nullptr).capture(path));
    EXPECT_FALSE(capture.capture((art / "no-folder" / "shot.png").string()));
}

TEST_F(SceneViewTest, ParticlesRiseAndFadeByTheEffectsAgeAlone) {
    SceneObject& o = scene.createObject("Gotas");
    auto& effect = o.addComponent<ParticleEffect>();
    effect.duration = 0.0f; // every particle born at once
    effect.lifetime = 1.0f;
    effect.count = 8;
    effect.speed = 2.0f;
    effect.startColour = {1, 1, 1, 1};
    effect.endColour = {1, 1, 1, 1};
    effect.destroyObjectWhenDone = false;

    auto alphaSum = [&] {
        int sum = 0;
        for (int i = 0; i < effect.count; ++i)
            if (auto p = WorldRenderer::particle(effect, i))
                sum += p->colour.a;
        return sum;
    };
    scene.step(0.25);
    const int early = alphaSum();
    for (int i = 0; i < effect.count; ++i) {
        const auto p = WorldRenderer::particle(effect, i);
        ASSERT_TRUE(p) << i;
        EXPECT_GT(p->position.y, 0.0f) << i;
        // Speeds vary between 0.6 and 1 of the effect's.
        EXPECT_LE(glm::length(p->position), 2.0f * 0.25f + 1e-4f) << i;
        EXPECT_GE(glm::length(p->position), 0.6f * 2.0f * 0.25f - 1e-4f) << i;
        // Nothing is kept between draws: asking again gives the very same particle.
        EXPECT_EQ(WorldRenderer::particle(effect, i)->position, p->position);
    }
    scene.step(0.25);
    scene.step(0.25);
    EXPECT_LT(alphaSum(), early);
    scene.step(0.25);
    scene.step(0.25);
    EXPECT_TRUE(effect.finished());
    EXPECT_EQ(alphaSum(), 0);
    // A looping effect (an indicator's sparkle) keeps reusing its particles.
    effect.loop = true;
    for (int frame = 0; frame < 12; ++frame)
        scene.step(0.25);
    EXPECT_GT(alphaSum(), 0);
}

TEST_F(SceneViewTest, ReducedMotionThinsAndShortensBurstsButNotTheirTiming) {
    // Over a burst's whole time: the most particles alive at once, and when the last one is.
    struct Seen {
        int most = 0;
        double last = 0.0;
        double finished = 0.0;
    };
    const auto watch = [&](bool loop) {
        SceneObject& o = scene.createObject("Destello");
        auto& effect = o.addComponent<ParticleEffect>();
        effect.duration = 1.0f;
        effect.lifetime = 1.0f;
        effect.count = 24;
        effect.loop = loop;
        effect.destroyObjectWhenDone = false;
        Seen seen;
        for (double t = 0.0; t < 3.0; t += 0.0625) {
            scene.step(0.0625);
            int alive = 0;
            for (int i = 0; i < effect.count; ++i)
                alive += WorldRenderer::particle(effect, i).has_value() ? 1 : 0;
            seen.most = std::max(seen.most, alive);
            if (alive > 0)
                seen.last = t;
            if (effect.finished() && seen.finished == 0.0)
                seen.finished = t;
        }
        o.destroy();
        return seen;
    };
    const Seen full = watch(false);
    const Seen fullLoop = watch(true);
    fakes.motion.setChoice(true);
    const Seen reduced = watch(false);
    const Seen reducedLoop = watch(true);
    EXPECT_LE(reduced.most * 3, full.most + 2);
    EXPECT_GT(reduced.most, 0);
    EXPECT_LE(reduced.last, full.last * 0.5 + 0.1);
    // The game's own timing stays: the effect ends when it would have.
    EXPECT_EQ(reduced.finished, full.finished);
    // A looping sparkle marks something: thinner, it goes on.
    EXPECT_GT(reducedLoop.last, 2.5);
    EXPECT_LE(reducedLoop.most * 3, fullLoop.most + 2);
}

} // namespace
} // namespace greenrow
