// The keyboard's focus through the router: tab and the arrows go panel by panel in reading
// order with a stop for no focus, pass over switched-off controls and stay on one that goes
// off under the focus; a window's veil keeps the focus inside; space is the game's key only
// while nothing has focus; left and right press the screen's arrow buttons then; a focus
// whose control goes moves on; lists, fields, sliders, scrolled rows, lists to read and
// world objects.
#include "platform/sdl/KeyFocus.hpp"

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
#include "engine/ui/TouchSelectable.hpp"
#include "engine/ui/UiRect.hpp"
#include "platform/sdl/InputRouter.hpp"
#include "platform/sdl/UiLayout.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace greenrow {
namespace {

constexpr glm::vec2 kScreen{1280, 720};

struct KeyFocusTest : ::testing::Test {
    TestServices fakes;
    Scene scene{fakes.services()};
    UiInteraction state;
    InputRouter router{state};
    std::vector<std::string> pressed;

    // A 100x50 button at `offset` from its parent's centre, its presses recorded by name.
    Button& button(const std::string& name, glm::vec2 offset, SceneObject* parent = nullptr) {
        SceneObject& o = scene.createObject(name, parent);
        UiRect& rect = UiRect::on(o);
        rect.size = {100, 50};
        rect.offset = offset;
        Button& b = o.addComponent<Button>();
        b.onClick().addConfigured([this, name] { pressed.push_back(name); });
        return b;
    }
    SceneObject& panel(const std::string& name, glm::vec2 offset, glm::vec2 size) {
        SceneObject& o = scene.createObject(name);
        UiRect& rect = UiRect::on(o);
        rect.offset = offset;
        rect.size = size;
        return o;
    }

    // A list 200 reference pixels tall of `rows` rows 80 tall, each a button "Boton N" or,
    // without buttons, a card only to read.
    ScrollList& list(const std::string& name, int rows, bool buttons) {
        SceneObject& o = panel(name, {0, 0}, {300, 200});
        ScrollList& scroll = o.addComponent<ScrollList>();
        o.addComponent<Image>(std::make_shared<Sprite>(Sprite{"ui:panel", 1, 1}));
        for (int i = 0; i < rows; ++i) {
            SceneObject& row = scene.createObject("Fila " + std::to_string(i), &o);
            UiRect::on(row).size = {280, 80};
            if (buttons)
                button("Boton " + std::to_string(i), {0, 0}, &row);
            else
                row.addComponent<Image>(std::make_shared<Sprite>(Sprite{"ui:card", 1, 1}));
        }
        return scroll;
    }

    void key(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = code;
            e.key.keysym.mod = mod;
            router.handle(e, scene, kScreen, kScreen);
        }
    }
    std::string focused() const {
        const SceneObject* o = state.focused.get();
        return o != nullptr ? o->name() : "";
    }
    // Where tab goes from here, `n` times.
    std::vector<std::string> tabs(int n, Uint16 mod = KMOD_NONE) {
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) {
            key(SDL_SCANCODE_TAB, mod);
            seen.push_back(focused());
        }
        return seen;
    }
    void refresh() { router.refresh(UiLayout(kScreen.x, kScreen.y).layout(scene), &scene); }
};

using Order = std::vector<std::string>;

TEST_F(KeyFocusTest, TabGoesPanelByPanelInReadingOrderWithAStopForNoFocus) {
    // A left panel of two rows, the second with two buttons made right first; a right panel
    // whose one button sits level with the left panel's top row.
    SceneObject& left = panel("Izquierda", {-300, 0}, {400, 300});
    button("Abajo Derecha", {80, -60}, &left);
    button("Arriba", {0, 60}, &left);
    button("Abajo Izquierda", {-80, -60}, &left);
    SceneObject& right = panel("Derecha", {300, 0}, {300, 300});
    button("Derecha", {0, 60}, &right);
    Button& off = button("Apagado", {0, -60}, &right);
    off.setInteractable(false);

    EXPECT_EQ(tabs(5), (Order{"Arriba", "Abajo Izquierda", "Abajo Derecha", "Derecha", ""}));
    EXPECT_EQ(tabs(2, KMOD_LSHIFT), (Order{"Derecha", "Abajo Derecha"}));
    key(SDL_SCANCODE_UP);
    EXPECT_EQ(focused(), "Abajo Izquierda");
    key(SDL_SCANCODE_RIGHT); // the arrows go the same way, when something has focus
    EXPECT_EQ(focused(), "Abajo Derecha");

    // Switched off under the focus, the control keeps it, and a press does nothing.
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(focused(), "Derecha");
    scene.findByPath("Derecha/Derecha").front()->getComponent<Button>()->setInteractable(false);
    refresh();
    EXPECT_EQ(focused(), "Derecha");
    key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(pressed.empty());
    key(SDL_SCANCODE_TAB);
    EXPECT_EQ(focused(), "");
}

TEST_F(KeyFocusTest, EnterOrSpacePressesAndSpaceIsTheGamesOnlyWithNothingInFocus) {
    button("Regar", {0, 0});
    key(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(router.keyHeld(Key::Space)) << "the screenshot key";
    router.endFrame();
    key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(pressed.empty());

    key(SDL_SCANCODE_TAB);
    key(SDL_SCANCODE_SPACE);
    key(SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(pressed, (Order{"Regar", "Regar"}));
    EXPECT_FALSE(router.keyHeld(Key::Space));
    // Escape stays the back key whatever has focus.
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(router.keyHeld(Key::Escape));
    // A key held down repeats moves, never presses.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    repeat.key.keysym.scancode = SDL_SCANCODE_RETURN;
    router.handle(repeat, scene, kScreen, kScreen);
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(KeyFocusTest, AWindowsVeilKeepsTheFocusInsideIt) {
    button("Fuera", {-400, 0});
    auto fill = [](SceneObject& o) {
        UiRect& whole = UiRect::on(o);
        whole.anchorMin = {0, 0};
        whole.anchorMax = {1, 1};
        whole.size = {0, 0};
    };
    SceneObject& window = scene.createObject("Ventana");
    fill(window);
    SceneObject& veil = scene.createObject("Velo", &window);
    fill(veil);
    veil.addComponent<Image>(std::make_shared<Sprite>(Sprite{"ui:dim", 1, 1}));
    button("Aceptar", {0, 0}, &window);
    button("Cancelar", {200, 0}, &window);
    window.setActive(false);

    key(SDL_SCANCODE_TAB);
    EXPECT_EQ(focused(), "Fuera");
    window.setActive(true);
    refresh();
    EXPECT_EQ(focused(), "") << "the focus beneath the veil is let go";
    EXPECT_EQ(tabs(3), (Order{"Aceptar", "Cancelar", ""}));
    // Pressed, the window goes, and with it the focus.
    key(SDL_SCANCODE_TAB);
    window.setActive(false);
    refresh();
    EXPECT_EQ(focused(), "");
}

TEST_F(KeyFocusTest, LeftAndRightPressTheScreensArrowButtonsWhileNothingHasFocus) {
    button("Prev_B", {-500, 0}).arrowKey = Button::ArrowKey::Left;
    Button& next = button("Next_B", {500, 0});
    next.arrowKey = Button::ArrowKey::Right;
    key(SDL_SCANCODE_RIGHT);
    key(SDL_SCANCODE_RIGHT);
    key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(pressed, (Order{"Next_B", "Next_B", "Prev_B"}));
    // At the row's end its button is switched off: nothing is pressed.
    next.setInteractable(false);
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(pressed.size(), 3u);
    // Covered by a panel, the buttons are out of reach.
    next.setInteractable(true);
    SceneObject& cover = panel("Panel", {500, 0}, {300, 300});
    cover.addComponent<Image>(std::make_shared<Sprite>(Sprite{"ui:panel", 1, 1}));
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(pressed.size(), 3u);
}

TEST_F(KeyFocusTest, AFocusWhoseControlGoesMovesOnToTheNextStop) {
    Button& first = button("Primero", {-200, 0});
    first.onClick().addConfigured([&first] { first.object().setActive(false); });
    button("Segundo", {0, 0});
    key(SDL_SCANCODE_TAB);
    key(SDL_SCANCODE_RETURN);
    refresh();
    EXPECT_EQ(focused(), "Segundo");
    // A mouse press puts the ring away.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 10;
    router.handle(down, scene, kScreen, kScreen);
    EXPECT_EQ(focused(), "");
    EXPECT_FALSE(router.focusRing());
}

TEST_F(KeyFocusTest, ListsFieldsAndSlidersTakeTheirKeys) {
    SceneObject& language = panel("Idioma", {0, 200}, {200, 50});
    Dropdown& dropdown = language.addComponent<Dropdown>();
    dropdown.options = {"Español", "English", "Português"};
    SceneObject& code = panel("Codigo", {0, 0}, {200, 50});
    InputField& field = code.addComponent<InputField>();
    std::string submitted;
    field.onEndEdit().addConfigured([&](const std::string& t) { submitted = t; });
    SceneObject& volume = panel("Volumen", {0, -200}, {200, 50});
    Slider& slider = volume.addComponent<Slider>();
    slider.setValue(0.5f);

    key(SDL_SCANCODE_TAB);
    key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(state.openDropdown);
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(state.openDropdown);
    EXPECT_EQ(dropdown.value(), 2);

    key(SDL_SCANCODE_TAB);
    key(SDL_SCANCODE_SPACE); // starts typing; the space's own text is not typed
    EXPECT_TRUE(state.focusedField == &field);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    for (const char* text : {" ", "A", " ", "B"}) {
        SDL_strlcpy(typed.text.text, text, sizeof(typed.text.text));
        router.handle(typed, scene, kScreen, kScreen);
    }
    key(SDL_SCANCODE_TAB); // leaves the field, ending its edit, and moves on
    EXPECT_FALSE(state.focusedField);
    EXPECT_EQ(submitted, "A B");
    EXPECT_EQ(focused(), "Volumen");

    key(SDL_SCANCODE_RIGHT);
    EXPECT_FLOAT_EQ(slider.value(), 0.55f);
    key(SDL_SCANCODE_LEFT);
    key(SDL_SCANCODE_LEFT);
    EXPECT_FLOAT_EQ(slider.value(), 0.45f);
    EXPECT_EQ(focused(), "Volumen");
}

TEST_F(KeyFocusTest, ARowScrolledOutOfItsListIsScrolledIntoView) {
    ScrollList& scroll = list("Lista", 6, true);
    refresh(); // laid out once, so the list knows how far it scrolls
    for (int i = 0; i < 6; ++i)
        key(SDL_SCANCODE_TAB);
    EXPECT_EQ(focused(), "Boton 5");
    EXPECT_GT(scroll.scroll, 0.0f);
    const UiFrame frame = UiLayout(kScreen.x, kScreen.y).layout(scene);
    const UiNode* node = frame.find(state.focused.get());
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->rect.intersect(node->clip).empty()) << "still scrolled out";
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(pressed, (Order{"Boton 5"}));
}

// A list with nothing to press in it is a stop of its own: up and down scroll it, and go
// on to the next stop from its ends.
TEST_F(KeyFocusTest, AListOnlyToReadScrollsOnUpAndDown) {
    ScrollList& scroll = list("Cosecha", 4, false);
    button("Cerrar", {0, -200});
    refresh();
    key(SDL_SCANCODE_TAB);
    EXPECT_EQ(focused(), "Cosecha");
    int downs = 0;
    for (; downs < 20 && focused() == "Cosecha"; ++downs)
        key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(focused(), "Cerrar");
    EXPECT_GT(downs, 1) << "it never scrolled";
    EXPECT_FLOAT_EQ(scroll.scroll, scroll.overflow);
    key(SDL_SCANCODE_UP);
    key(SDL_SCANCODE_UP);
    EXPECT_EQ(focused(), "Cosecha");
    EXPECT_LT(scroll.scroll, scroll.overflow);
}

TEST_F(KeyFocusTest, WorldObjectsATapSelectsFollowTheInterface) {
    SceneObject& camera = scene.createObject("Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.transform().setPosition({0, 0, -10});
    std::vector<std::string> tapped;
    for (const float x : {2.0f, -2.0f}) {
        const std::string name = x < 0 ? "Exibidor (0)" : "Exibidor (1)";
        SceneObject& stand = scene.createObject(name);
        stand.transform().setPosition({x, 0, 0});
        stand.addComponent<SpriteRenderer>(std::make_shared<Sprite>(Sprite{"stand", 2, 2}));
        stand.addComponent<TouchSelectable>().onSelected().addConfigured(
            [&tapped, name] { tapped.push_back(name); });
    }
    button("Cosecha", {0, 300});
    scene.step(1.0 / 60);

    EXPECT_EQ(tabs(4), (Order{"Cosecha", "Exibidor (0)", "Exibidor (1)", ""}));
    key(SDL_SCANCODE_TAB, KMOD_LSHIFT);
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(tapped, (Order{"Exibidor (1)"}));
    refresh();
    ASSERT_TRUE(router.focusRing());
    EXPECT_GT(router.focusRing()->rect.x, kScreen.x * 0.5f) << "the ring goes round the stand";
    // A panel over one stand keeps the keyboard from it, as it keeps the pointer.
    SceneObject& cover = panel("Panel", {200, 0}, {300, 300});
    cover.addComponent<Image>(std::make_shared<Sprite>(Sprite{"ui:panel", 1, 1}));
    refresh();
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(tabs(3), (Order{"Cosecha", "Exibidor (0)", ""}));
}

} // namespace
} // namespace greenrow
