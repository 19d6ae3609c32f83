// Player input through the router: a click fires on release over the same control only,
// a disabled button ignores it and keeps it from the world behind, labels pass presses to
// their button, touches take the mouse's path, dragging a list scrolls it instead of
// clicking, sliders follow the pointer, dropdowns open and pick, fields take typed text,
// world objects are tapped through the camera and through the tap areas they are given,
// keys read held for at least a frame, and a shown overlay takes every press, letting go
// of what was held beneath it. Mouse positions
// come in window points and land on the control drawn there whatever the pixel density,
// and losing focus through the event lets go of every key and press.
#include "platform/sdl/InputRouter.hpp"

#include "MouseEvent.hpp"
#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollList.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/TouchSelectable.hpp"
#include "engine/ui/UiRect.hpp"
#include "platform/sdl/UiFrame.hpp"
#include "platform/sdl/UiLayout.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace greenrow {
namespace {

constexpr glm::vec2 kScreen{1280, 720};

struct InputRouterTest : ::testing::Test {
    TestServices fakes;
    Scene scene{fakes.services()};
    UiInteraction state;
    InputRouter router{state};

    // A button of 200x60 reference pixels centred at `centre` (offset from the screen's).
    Button& button(const std::string& name, glm::vec2 offset, int& clicks) {
        SceneObject& o = scene.createObject(name);
        UiRect& rect = UiRect::on(o);
        rect.size = {200, 60};
        rect.offset = offset;
        Button& b = o.addComponent<Button>();
        b.onClick().addConfigured([&clicks] { ++clicks; });
        return b;
    }

    void send(const SDL_Event& e) { router.handle(e, scene, kScreen, kScreen); }
    void mouse(Uint32 type, glm::vec2 at) {
        const SDL_Event e = mouseEvent(type, at);
        send(e);
    }
    void click(glm::vec2 down, glm::vec2 up) {
        mouse(SDL_MOUSEBUTTONDOWN, down);
        mouse(SDL_MOUSEMOTION, up);
        mouse(SDL_MOUSEBUTTONUP, up);
    }
    void finger(Uint32 type, glm::vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = at.x / kScreen.x;
        e.tfinger.y = at.y / kScreen.y;
        send(e);
    }
    void key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        send(e);
    }
    void typed(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
        send(e);
    }
};

TEST_F(InputRouterTest, AClickFiresOnlyWhenReleasedOverTheControlItBeganOn) {
    int clicks = 0;
    int otherClicks = 0;
    button("Regar", {0, 0}, clicks);
    button("Vender", {0, -200}, otherClicks); // 200 reference pixels lower
    const glm::vec2 centre(640, 360);
    const glm::vec2 other(640, 560);

    click(centre, centre + glm::vec2(60, 10)); // moved, but still over it
    EXPECT_EQ(clicks, 1);
    click(centre, glm::vec2(640, 100)); // slid off onto nothing
    click(centre, other);               // slid off onto another button
    click(glm::vec2(640, 100), centre); // began elsewhere
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
    // While held over it, the button is the one drawn pressed; off it, it is not.
    mouse(SDL_MOUSEBUTTONDOWN, centre);
    EXPECT_TRUE(state.pressed == scene.findByPath("Regar").front());
    EXPECT_TRUE(state.pressedOver);
    mouse(SDL_MOUSEMOTION, other);
    EXPECT_FALSE(state.pressedOver);
    mouse(SDL_MOUSEBUTTONUP, other);
    EXPECT_FALSE(state.pressed);
}

TEST_F(InputRouterTest, ADisabledButtonIgnoresPressesAndKeepsThemFromTheWorld) {
    int clicks = 0;
    Button& b = button("Regar", {0, 0}, clicks);
    b.setInteractable(false);
    // A tappable pot right behind the button.
    SceneObject& camera = scene.createObject("Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.transform().setPosition({0, 0, -10});
    SceneObject& pot = scene.createObject("Maceta");
    pot.addComponent<SpriteRenderer>(std::make_shared<Sprite>(Sprite{"maceta", 4, 4}));
    int taps = 0;
    pot.addComponent<TouchSelectable>().onSelected().addConfigured([&] { ++taps; });
    scene.step(1.0 / 60);

    click({640, 360}, {640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(state.pressed);
    b.setInteractable(true);
    click({640, 360}, {640, 360});
    EXPECT_EQ(clicks, 1);
    // Its object switched off, the press goes through to the pot.
    b.object().setActive(false);
    click({640, 360}, {640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(taps, 1);
}

TEST_F(InputRouterTest, APressOnAButtonsLabelIsAPressOnTheButtonAndTouchesGoTheSameWay) {
    int clicks = 0;
    Button& b = button("Comprar", {0, 0}, clicks);
    SceneObject& text = scene.createObject("Text", &b.object());
    UiRect::on(text).size = {180, 40};
    text.addComponent<TextLabel>("Comprar");

    finger(SDL_FINGERDOWN, {600, 350});
    finger(SDL_FINGERMOTION, {610, 355});
    EXPECT_TRUE(state.pressedOver);
    finger(SDL_FINGERUP, {610, 355});
    EXPECT_EQ(clicks, 1);
    finger(SDL_FINGERDOWN, {600, 350});
    finger(SDL_FINGERUP, {600, 100});
    EXPECT_EQ(clicks, 1);
    // Touches never leave a hover behind.
    router.refresh(UiLayout(kScreen.x, kScreen.y).layout(scene));
    EXPECT_FALSE(state.hovered);
}

TEST_F(InputRouterTest, DraggingAListScrollsItWithinItsContentAndCancelsTheClick) {
    SceneObject& listObject = scene.createObject("Lista");
    UiRect::on(listObject).size = {400, 300};
    ScrollList& list = listObject.addComponent<ScrollList>();
    list.padding = 0;
    list.spacing = 0;
    int clicks = 0;
    for (int i = 0; i < 6; ++i) {
        SceneObject& row = scene.createObject("Fila", &listObject);
        UiRect& r = UiRect::on(row);
        r.anchorMin = {0, 0.5f};
        r.anchorMax = {1, 0.5f};
        r.size = {0, 100};
        row.addComponent<Button>().onClick().addConfigured([&clicks] { ++clicks; });
    }
    // 600 of rows in a 300 list: it scrolls 300 at most. The first row sits at y 210..310.
    mouse(SDL_MOUSEBUTTONDOWN, {640, 300});
    mouse(SDL_MOUSEMOTION, {640, 250});
    mouse(SDL_MOUSEMOTION, {640, 180});
    mouse(SDL_MOUSEBUTTONUP, {640, 180});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(list.scroll, 120.0f);
    mouse(SDL_MOUSEBUTTONDOWN, {640, 400});
    mouse(SDL_MOUSEMOTION, {640, -400});
    mouse(SDL_MOUSEBUTTONUP, {640, -400});
    EXPECT_FLOAT_EQ(list.scroll, 300.0f);
    mouse(SDL_MOUSEMOTION, {640, 300});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f; // up: back towards the top
    send(wheel);
    EXPECT_FLOAT_EQ(list.scroll, 300.0f - 2.0f * InputRouter::kWheelStep);
    // A still click on a row clicks it.
    click({640, 300}, {640, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, SlidersFollowThePointerAndDropdownsOpenAndPick) {
    SceneObject& volume = scene.createObject("Volumen");
    UiRect& vr = UiRect::on(volume);
    vr.size = {440, 40};
    vr.offset = {0, 200};
    Slider& slider = volume.addComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged().addConfigured([&](const float& v) { heard.push_back(v); });
    // The track runs between the handle's centres: 420..860 less a 20 pixel radius.
    mouse(SDL_MOUSEBUTTONDOWN, {440, 160});
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    mouse(SDL_MOUSEMOTION, {640, 170});
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    mouse(SDL_MOUSEMOTION, {2000, 170});
    mouse(SDL_MOUSEBUTTONUP, {2000, 170});
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FALSE(state.draggedSlider);

    SceneObject& language = scene.createObject("Idioma");
    UiRect& lr = UiRect::on(language);
    lr.size = {300, 50};
    Dropdown& dropdown = language.addComponent<Dropdown>();
    dropdown.options = {"English", "Español"};
    int changes = 0;
    dropdown.onValueChanged().addConfigured([&](const int&) { ++changes; });
    click({640, 360}, {640, 360});
    ASSERT_TRUE(state.openDropdown == &dropdown);
    const UiLayout layout(kScreen.x, kScreen.y);
    const auto rows = layout.dropdownList({490, 335, 300, 50}, 2).rows;
    click(rows[1].centre(), rows[1].centre());
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(state.openDropdown);
    // Open again, then a press elsewhere only closes the list.
    click({640, 360}, {640, 360});
    click({100, 100}, {100, 100});
    EXPECT_FALSE(state.openDropdown);
    EXPECT_EQ(dropdown.value(), 1);
}

TEST_F(InputRouterTest, AFocusedFieldTakesTheTypingAndTheGameSeesNoneOfIt) {
    SceneObject& codeObject = scene.createObject("Codigo");
    UiRect::on(codeObject).size = {300, 50};
    InputField& field = codeObject.addComponent<InputField>();
    field.setCharacterLimit(6);
    std::vector<std::string> ended;
    field.onEndEdit().addConfigured([&](const std::string& t) { ended.push_back(t); });

    click({640, 360}, {640, 360});
    ASSERT_TRUE(state.focusedField == &field);
    typed("ab");
    typed(" ");
    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    EXPECT_FALSE(router.keyHeld(Key::Space));
    typed("ñé");
    key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE); // drops the whole two-byte é
    EXPECT_EQ(field.text(), "ab ñ");
    typed("xyz"); // cut at six characters
    EXPECT_EQ(field.text(), "ab ñxy");
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    EXPECT_FALSE(state.focusedField);
    EXPECT_EQ(ended, (std::vector<std::string>{"ab ñxy"}));
    typed("q"); // no field has focus: nothing takes it
    EXPECT_EQ(field.text(), "ab ñxy");
    // Focus left by pressing elsewhere ends the edit too.
    click({640, 360}, {640, 360});
    click({100, 100}, {100, 100});
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputRouterTest, KeysReadHeldWhileDownAndForAtLeastTheFrameTheyWerePressedIn) {
    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    EXPECT_TRUE(router.keyHeld(Key::Space));
    router.endFrame();
    EXPECT_TRUE(router.keyHeld(Key::Space));
    key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    EXPECT_FALSE(router.keyHeld(Key::Space));
    // A phone's back key goes down and up between two frames: the game still sees it.
    key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
    key(SDL_KEYUP, SDL_SCANCODE_AC_BACK);
    EXPECT_TRUE(router.keyHeld(Key::Escape));
    EXPECT_FALSE(router.keyHeld(Key::Space));
    router.endFrame();
    EXPECT_FALSE(router.keyHeld(Key::Escape));
    // Losing focus lets go of everything held.
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    router.endFrame();
    router.releaseAll();
    EXPECT_FALSE(router.keyHeld(Key::Escape));
}

TEST_F(InputRouterTest, WorldObjectsAreTappedThroughTheCameraNearestFirst) {
    SceneObject& camera = scene.createObject("Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.transform().setPosition({0, 0, -10});
    int nearTaps = 0;
    int farTaps = 0;
    auto pot = [&](const std::string& name, glm::vec3 at, int& taps) -> SceneObject& {
        SceneObject& o = scene.createObject(name);
        o.transform().setPosition(at);
        // The sprite is on a part of the pot, not the pot itself.
        SceneObject& body = scene.createObject("Cuerpo", &o);
        body.addComponent<SpriteRenderer>(std::make_shared<Sprite>(Sprite{"maceta", 2, 2}));
        o.addComponent<TouchSelectable>().onSelected().addConfigured([&taps] { ++taps; });
        return o;
    };
    pot("Maceta (0)", {0, 0, 0}, nearTaps);
    pot("Maceta (1)", {1.5f, 0, 5}, farTaps);
    scene.step(1.0 / 60);

    click({640, 360}, {640, 360});
    EXPECT_EQ(nearTaps, 1);
    EXPECT_EQ(farTaps, 0);
    // 1.2 units right at 10 ahead is off the near pot's 2-unit quad; the same ray is 1.8
    // right at 15 ahead, on the far one (0.5 to 2.5). ~99 pixels per unit at 10.
    const float x = 640.0f + 1.2f * 98.9f;
    click({x, 360}, {x, 360});
    EXPECT_EQ(nearTaps, 1);
    EXPECT_EQ(farTaps, 1);
    // Released off the pot: no tap.
    click({640, 360}, {640, 20});
    EXPECT_EQ(nearTaps, 1);
    // A panel over the pot takes the press.
    SceneObject& panel = scene.createObject("Panel");
    UiRect::on(panel).size = {400, 400};
    panel.addComponent<Image>(std::make_shared<Sprite>(Sprite{"ui:panel", 1, 1}));
    click({640, 360}, {640, 360});
    EXPECT_EQ(nearTaps, 1);
}

TEST_F(InputRouterTest, ATapAreaTakesTapsForItsTargetOnlyWhileTheTargetTakesThem) {
    SceneObject& camera = scene.createObject("Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.transform().setPosition({0, 0, -10});
    auto picture = [&](const std::string& name, glm::vec3 at, float size) -> SceneObject& {
        SceneObject& o = scene.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<SpriteRenderer>(std::make_shared<Sprite>(Sprite{name, size, size}));
        return o;
    };
    // A wide target behind, and in front a figure with a small bubble above it whose taps
    // the figure takes too.
    int behindTaps = 0;
    int bubbleTaps = 0;
    picture("Fondo", {0, 0, 5}, 6).addComponent<TouchSelectable>().onSelected().addConfigured(
        [&behindTaps] { ++behindTaps; });
    SceneObject& figure = picture("Figura", {0, 0, 0}, 2);
    SceneObject& bubble = picture("Burbuja", {0, 2, 0}, 0.5f);
    TouchSelectable& touch = bubble.addComponent<TouchSelectable>();
    touch.onSelected().addConfigured([&bubbleTaps] { ++bubbleTaps; });
    touch.tapAreas.emplace_back(figure);
    scene.step(1.0 / 60);

    click({640, 360}, {640, 360});
    EXPECT_EQ(bubbleTaps, 1);
    EXPECT_EQ(behindTaps, 0);
    // With the bubble hidden the figure is only a picture: the tap goes on to what is behind.
    bubble.setActive(false);
    scene.step(1.0 / 60);
    click({640, 360}, {640, 360});
    EXPECT_EQ(bubbleTaps, 1);
    EXPECT_EQ(behindTaps, 1);
}

TEST_F(InputRouterTest, AShownOverlayTakesEveryPressButItsOwnControlsStillWork) {
    int beneath = 0;
    button("Regar", {0, 0}, beneath);
    SceneObject& camera = scene.createObject("Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.transform().setPosition({0, 0, -10});
    SceneObject& pot = scene.createObject("Maceta");
    pot.transform().setPosition({3, 0, 0}); // right of the button, ~300 pixels off centre
    pot.addComponent<SpriteRenderer>(std::make_shared<Sprite>(Sprite{"maceta", 2, 2}));
    int taps = 0;
    pot.addComponent<TouchSelectable>().onSelected().addConfigured([&] { ++taps; });
    SceneObject& language = scene.createObject("Idioma");
    UiRect& lr = UiRect::on(language);
    lr.size = {200, 50};
    lr.offset = {0, 250};
    Dropdown& dropdown = language.addComponent<Dropdown>();
    dropdown.options = {"English", "Español"};
    // A small advert, placed before the rest in the tree, with its own skip button.
    SceneObject& advert = scene.createObject("Anuncio");
    UiRect& ar = UiRect::on(advert);
    ar.overlay = true;
    ar.size = {300, 200};
    ar.offset = {0, -200};
    int skips = 0;
    SceneObject& skip = scene.createObject("Saltar", &advert);
    UiRect::on(skip).size = {120, 50};
    skip.addComponent<Button>().onClick().addConfigured([&skips] { ++skips; });
    scene.step(1.0 / 60);
    advert.setActive(false);
    const glm::vec2 potAt{640.0f + 3.0f * 98.9f, 360};
    const glm::vec2 skipAt{640, 560};
    const glm::vec2 languageAt{640, 110};

    // Not shown: everything answers. Then a press on the button and an open list are
    // held when the overlay comes up.
    click({640, 360}, {640, 360});
    click(potAt, potAt);
    EXPECT_EQ(beneath, 1);
    EXPECT_EQ(taps, 1);
    click(languageAt, languageAt);
    ASSERT_TRUE(state.openDropdown == &dropdown);
    mouse(SDL_MOUSEBUTTONDOWN, {640, 360});
    advert.setActive(true);
    router.refresh(UiLayout(kScreen.x, kScreen.y).layout(scene));
    EXPECT_FALSE(state.openDropdown);
    EXPECT_FALSE(state.pressed);
    mouse(SDL_MOUSEBUTTONUP, {640, 360});
    EXPECT_EQ(beneath, 1);

    // Shown: far outside its rectangle nothing beneath takes a press or a tap, nor hovers;
    // its own button does.
    for (const glm::vec2 at : {glm::vec2{640, 360}, potAt, languageAt, glm::vec2{5, 5}}) {
        click(at, at);
        finger(SDL_FINGERDOWN, at);
        finger(SDL_FINGERUP, at);
    }
    EXPECT_EQ(beneath, 1);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(state.openDropdown);
    mouse(SDL_MOUSEMOTION, {640, 360});
    router.refresh(UiLayout(kScreen.x, kScreen.y).layout(scene));
    EXPECT_FALSE(state.hovered);
    click(skipAt, skipAt);
    finger(SDL_FINGERDOWN, skipAt);
    finger(SDL_FINGERUP, skipAt);
    EXPECT_EQ(skips, 2);
    // A press begun on the world before it came up taps nothing after.
    advert.setActive(false);
    mouse(SDL_MOUSEBUTTONDOWN, potAt);
    advert.setActive(true);
    router.refresh(UiLayout(kScreen.x, kScreen.y).layout(scene));
    advert.setActive(false);
    mouse(SDL_MOUSEBUTTONUP, potAt);
    EXPECT_EQ(taps, 1);
    click(potAt, potAt);
    EXPECT_EQ(taps, 2);
}

TEST_F(InputRouterTest, MousePointsLandOnTheControlDrawnThereWhateverThePixelDensity) {
    int regar = 0;
    int vender = 0;
    button("Regar", {400, 200}, regar);
    button("Vender", {-400, -200}, vender);
    const struct {
        glm::vec2 pixels; // the renderer's output
        glm::vec2 points; // the window, as mouse positions come
    } screens[] = {
        {{1280, 720}, {1280, 720}},  // as many pixels as points
        {{2560, 1440}, {1280, 720}}, // a high-density screen
        {{1920, 1080}, {1280, 720}}, // one and a half
        {{1280, 720}, {2560, 1440}}, // fewer pixels than points
        {{2400, 1080}, {1200, 540}}, // a wide phone
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.pixels.x << "x" << screen.pixels.y << " on "
                                        << screen.points.x << "x" << screen.points.y);
        const UiFrame frame = UiLayout(screen.pixels.x, screen.pixels.y).layout(scene);
        const UiNode* node = frame.find(scene.findByPath("Regar").front());
        ASSERT_NE(node, nullptr);
        const glm::vec2 centre{node->rect.x + node->rect.w * 0.5f,
                               node->rect.y + node->rect.h * 0.5f};
        const glm::vec2 at = centre * screen.points / screen.pixels;
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            const SDL_Event e = mouseEvent(type, at);
            router.handle(e, scene, screen.pixels, screen.points);
        }
        EXPECT_EQ(regar, 1);
        EXPECT_EQ(vender, 0);
        regar = 0;
    }
}

TEST_F(InputRouterTest, LosingFocusAsAnEventLetsGoOfKeysAndPresses) {
    int clicks = 0;
    button("Regar", {0, 0}, clicks);
    const glm::vec2 centre(640, 360);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;

    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    router.endFrame();
    mouse(SDL_MOUSEBUTTONDOWN, centre);
    send(lost);
    // The key-up went to the other window: the back key must not stay stuck.
    EXPECT_FALSE(router.keyHeld(Key::Escape));
    EXPECT_FALSE(router.keyHeld(Key::Space));
    EXPECT_FALSE(state.pressed);
    // Coming back and letting go of the mouse is no click.
    mouse(SDL_MOUSEBUTTONUP, centre);
    EXPECT_EQ(clicks, 0);
    router.endFrame();
    EXPECT_FALSE(router.keyHeld(Key::Escape));
}

} // namespace
} // namespace greenrow
