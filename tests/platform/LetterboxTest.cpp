// The scene keeps a shape between 4:3 and 21:9: an output of another shape shows it
// letterboxed, with bars where it does not reach, and a pointer is taken relative to the
// area the scene is drawn in, so a control is hit where it is seen.
#include "HeadlessSdl.hpp"
#include "engine/Scene.hpp"
#include "engine/Camera.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TouchSelectable.hpp"
#include "engine/ui/UiRect.hpp"
#include "platform/sdl/SceneView.hpp"

namespace greenrow {
namespace {

TEST(SceneAreaTest, AnAllowedShapeFillsTheOutputAnyOtherIsCentredInIt) {
    struct Row {
        glm::vec2 output;
        ScreenRect area;
    };
    const Row rows[] = {
        {{1280, 720}, {0, 0, 1280, 720}},     // the reference
        {{2400, 1080}, {0, 0, 2400, 1080}},   // a wide phone
        {{1024, 768}, {0, 0, 1024, 768}},     // 4:3, the narrowest kept whole
        {{480, 800}, {0, 220, 480, 360}},     // portrait: bars above and below
        {{3000, 1000}, {333, 0, 2333, 1000}}, // wider than 21:9: bars left and right
        {{960, 960}, {0, 120, 960, 720}},     // square
    };
    for (const Row& row : rows) {
        const ScreenRect a = SceneView::sceneArea(row.output);
        EXPECT_EQ(a.x, row.area.x) << row.output.x << "x" << row.output.y;
        EXPECT_EQ(a.y, row.area.y) << row.output.x << "x" << row.output.y;
        EXPECT_EQ(a.w, row.area.w) << row.output.x << "x" << row.output.y;
        EXPECT_EQ(a.h, row.area.h) << row.output.x << "x" << row.output.y;
    }
}

class LetterboxTest : public HeadlessSdl {
protected:
    void SetUp() override {
        HeadlessSdl::SetUp();
        open(480, 800);
    }

    void click(SceneView& view, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        view.handleEvent(e, scene);
        e.type = SDL_MOUSEBUTTONUP;
        view.handleEvent(e, scene);
    }

    void tap(SceneView& view, float x, float y) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 1;
        e.tfinger.x = x / 480.0f;
        e.tfinger.y = y / 800.0f;
        view.handleEvent(e, scene);
        e.type = SDL_FINGERUP;
        view.handleEvent(e, scene);
    }

    // A button in the scene's top left corner, 200 x 100 reference pixels, counting presses.
    SceneObject& cornerButton(int& presses) {
        SceneObject& o = scene.createObject("Boton");
        UiRect& rect = UiRect::on(o);
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};
        rect.size = {200, 100};
        o.addComponent<Button>().onClick().addConfigured([&presses] { ++presses; });
        scene.step(0.0f);
        return o;
    }

    TestServices fakes;
    Scene scene{fakes.services()};
};

TEST_F(LetterboxTest, APortraitWindowShowsBarsAndAControlIsHitWhereItIsDrawn) {
    // The corner button is 75 x 37.5 px at the area's scale of 480 / 1280, from the area's
    // top (220 px down).
    int presses = 0;
    cornerButton(presses);

    SceneView view(platform->renderer(), art, &log);
    view.draw(scene);
    const Rgba bar = pixel(240, 100);
    EXPECT_LT(bar.r + bar.g + bar.b, 120) << "a dark bar above the scene";
    const Rgba below = pixel(240, 700);
    EXPECT_LT(below.r + below.g + below.b, 120) << "and below it";

    // Where the button would be without bars: the bar, nothing is pressed.
    click(view, 30, 15);
    EXPECT_EQ(presses, 0);
    // Where it is drawn, by mouse and by finger.
    click(view, 30, 235);
    EXPECT_EQ(presses, 1);
    tap(view, 30, 15);
    EXPECT_EQ(presses, 1);
    tap(view, 30, 235);
    EXPECT_EQ(presses, 2);
}

TEST_F(LetterboxTest, AControlsPressPointIsWhereAFingerPressesIt) {
    int presses = 0;
    SceneObject& o = cornerButton(presses);

    SceneView view(platform->renderer(), art, &log);
    view.draw(scene);
    // The button's middle, 37.5 x 18.75 px into the area that starts 220 px down.
    const auto point = view.pressPoint(scene, o);
    ASSERT_TRUE(point.has_value());
    EXPECT_NEAR(point->x * 480.0f, 37.5f, 0.5f);
    EXPECT_NEAR(point->y * 800.0f, 238.75f, 0.5f);
    tap(view, point->x * 480.0f, point->y * 800.0f);
    EXPECT_EQ(presses, 1);

    // Hidden, it is nowhere to be pressed.
    o.setActive(false);
    scene.step(0.0f);
    EXPECT_FALSE(view.pressPoint(scene, o).has_value());
}

TEST_F(LetterboxTest, AWorldObjectsPressPointIsWhereATapSelectsIt) {
    SceneObject& camera = scene.createObject("Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.transform().setPosition({0, 0, -10});
    SceneObject& bubble = scene.createObject("Burbuja");
    bubble.transform().setPosition({1, 1, 0});
    bubble.addComponent<SpriteRenderer>(std::make_shared<Sprite>(Sprite{"burbuja", 2, 2}));
    int taps = 0;
    bubble.addComponent<TouchSelectable>().onSelected().addConfigured([&taps] { ++taps; });
    scene.step(0.0f);

    SceneView view(platform->renderer(), art, &log);
    view.draw(scene);
    const auto point = view.pressPoint(scene, bubble);
    ASSERT_TRUE(point.has_value());
    // Up and right of the middle, as the camera sees (1, 1).
    EXPECT_GT(point->x, 0.5f);
    EXPECT_LT(point->y, 0.5f);
    tap(view, point->x * 480.0f, point->y * 800.0f);
    EXPECT_EQ(taps, 1);

    // Behind a control that takes the tap, it is out of reach.
    int presses = 0;
    SceneObject& cover = cornerButton(presses);
    UiRect& rect = UiRect::on(cover);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.size = {0, 0};
    scene.step(0.0f);
    EXPECT_FALSE(view.pressPoint(scene, bubble).has_value());
}

} // namespace
} // namespace greenrow
