// InputRouter: turns SDL input into the game's. Mouse and touch take one path: a press
// goes to the topmost interface control under it, and a button fires only when the press
// is released over the same control; presses that miss the interface tap world objects
// with a TouchSelectable through the camera (a ray against their sprite quads). Dragging
// moves sliders and scroll lists, the wheel scrolls lists, and fields take typed text.
// A shown overlay covers the whole screen: only its own controls take presses, and a list,
// field or press beneath it when it comes up is let go.
// It is also the engine's Input: escape (or a phone's back key) is Key::Escape and space
// is Key::Space; a key pressed and let go between two frames still reads held for one.
// The keyboard moves a focus through the screen's stops (KeyFocus): tab and the arrows go
// to the next or previous in reading order, one step past either end is no focus at all;
// enter or space presses the focused control, opens its list or starts typing in it, or
// taps the focused world object. While nothing has focus, space reaches the game (its
// screenshot key) and left and right press the screen's own button for that arrow
// (Button::arrowKey). A focused slider moves by a twentieth on left/right, and a focused
// list to read scrolls on up/down.
#pragma once

#include "engine/Ref.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Button.hpp"
#include "platform/sdl/KeyFocus.hpp"
#include "platform/sdl/UiInteraction.hpp"

#include <SDL.h>
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace greenrow {

class Scene;
class SceneObject;
class ScrollList;
class SpriteRenderer;
class TouchSelectable;
class UiFrame;
class UiLayout;

class InputRouter : public Input {
public:
    // Reference pixels of movement before a press on a list becomes a scroll.
    static constexpr float kDragThreshold = 10.0f;
    // Reference pixels one wheel notch scrolls.
    static constexpr float kWheelStep = 48.0f;

    explicit InputRouter(UiInteraction& state) : state_(&state) {}

    bool keyHeld(Key key) const override;

    // One SDL event. `screenPixels` is the renderer's output size and `windowPoints` the
    // window's size, as mouse positions come in window points.
    void handle(const SDL_Event& event, Scene& scene, glm::vec2 screenPixels,
                glm::vec2 windowPoints);
    // The end of a frame: keys let go since the last one stop reading held.
    void endFrame();
    // Lets go of every key and press, as when the app loses focus: nothing stays stuck.
    void releaseAll();
    // Once a frame, on the frame about to be drawn: the hovered control follows the scene
    // under a still mouse, and a list, field or press whose control went away is let go.
    // With the scene, the keyboard's focus is checked too: a stop gone out of reach hands
    // the focus on to the next stop still there, or drops it.
    void refresh(const UiFrame& frame, const Scene* scene = nullptr);
    // The stop the keyboard is on as of the last refresh or key, for its ring.
    const std::optional<FocusStop>& focusRing() const { return ring_; }

    // Pointer steps in screen pixels (mouse and touch both end up here).
    void pointerDown(Scene& scene, const UiLayout& layout, glm::vec2 p);
    void pointerMove(Scene& scene, const UiLayout& layout, glm::vec2 p);
    void pointerUp(Scene& scene, const UiLayout& layout, glm::vec2 p);
    void wheel(Scene& scene, const UiLayout& layout, glm::vec2 p, float notches);

    // The control a press at `p` acts on; null when nothing is there or when the interface
    // there is not a control, or an overlay covers it (then `blocked` is set: the press
    // stops at it).
    static SceneObject* controlAt(const UiFrame& frame, glm::vec2 p, bool* blocked = nullptr);
    // The tappable world object whose sprite is nearest the camera under `p`.
    static TouchSelectable* worldTargetAt(const Scene& scene, glm::vec2 screenPixels, glm::vec2 p);
    // The shown sprites of `object` and everything under it: the pictures a tap hits.
    static void spritesUnder(SceneObject& object, std::vector<const SpriteRenderer*>& out);

    bool pressing() const { return press_.kind != Kind::None; }

private:
    enum class Kind { None, Button, Slider, Dropdown, DropdownRow, Field, World, Blocked };
    struct Press {
        Kind kind = Kind::None;
        bool touch = false;
        SDL_FingerID finger = 0;
        glm::vec2 start{0.0f};
        Ref<SceneObject> control;
        Ref<TouchSelectable> world;
        int row = -1;
        Ref<ScrollList> list;
        float listStart = 0.0f;
        bool scrolling = false;
    };

    void dragSlider(const UiFrame& frame, const UiLayout& layout, glm::vec2 p);
    void focus(InputField& field, const UiFrame& frame);
    void unfocus();
    void closeDropdown();
    void key(const SDL_KeyboardEvent& event, bool down, Scene& scene, const UiLayout& layout);
    // A key the focus takes; false when it is the game's.
    bool focusKey(const SDL_KeyboardEvent& event, Scene& scene, const UiLayout& layout);
    // The stops now, with the focus carried on (or dropped) when its own went away.
    std::vector<FocusStop> settleFocus(const Scene& scene, const UiFrame& frame);
    void moveFocus(int step, const std::vector<FocusStop>& stops, const UiFrame& frame);
    void activate(const FocusStop& stop, const UiFrame& frame);
    bool pressArrowButton(Button::ArrowKey arrow, const UiFrame& frame);
    int focusIndex(const std::vector<FocusStop>& stops) const;
    void text(const char* typed);
    static std::optional<int> keyIndex(SDL_Scancode code);

    UiInteraction* state_;
    Press press_;
    std::array<bool, 2> held_{};
    std::array<bool, 2> latched_{};
    std::optional<glm::vec2> mouse_;
    glm::vec2 pixelsPerPoint_{1.0f};
    bool typing_ = false; // SDL text input is on (a phone shows its keyboard)
    // The stops as last seen, so a focus whose control goes is carried to the next one.
    std::vector<Ref<SceneObject>> order_;
    std::optional<FocusStop> ring_;
    bool swallowSpace_ = false; // space started typing; its own text is not typed
};

} // namespace greenrow
