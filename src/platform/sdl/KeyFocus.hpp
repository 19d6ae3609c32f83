// KeyFocus: what the keyboard can move to on the screen now, in reading order. A control
// is a stop when a pointer press could reach it (so a window's veil keeps the keyboard
// inside the window, and an overlay inside the overlay); a row scrolled out of its list is
// a stop while the list is, and a list that scrolls with nothing in it to press is a stop
// itself. Tab passes over a control that takes no presses now, but the focus stays on one
// that stops taking them (a watering can refilling), so the player's place is kept. World
// objects a tap selects follow the interface, where a tap on them would land. Reading
// order goes panel by panel: the controls of one interface object stay together, and
// groups and controls are read in lines from the top, each line from the left.
#pragma once

#include "platform/sdl/ScreenRect.hpp"
#include "platform/sdl/UiFrame.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace greenrow {

class Scene;
class SceneObject;
class TouchSelectable;

struct FocusStop {
    SceneObject* object = nullptr;    // the control, or the world object's own
    TouchSelectable* world = nullptr; // set for a world object
    ScreenRect rect;                  // what the focus ring goes round
    ScreenRect clip;                  // the part of the screen the ring may show in
    bool takesPresses = true;         // false for a control switched off for now
};

class KeyFocus {
public:
    // Every stop of the screen laid out as `frame`, in reading order.
    static std::vector<FocusStop> stops(const Scene& scene, const UiFrame& frame);
    // The indices of `boxes` in reading order: lines from the top (a box joins a line when
    // each of it and the line's first box has its middle within the other's height), each
    // line from the left.
    static std::vector<std::size_t> readingOrder(const std::vector<ScreenRect>& boxes);
    // Whether the control laid out as `node` is a stop: a press could reach it.
    static bool reachable(const UiFrame& frame, const UiNode& node);
    static bool takesPresses(const SceneObject& control);
};

} // namespace greenrow
