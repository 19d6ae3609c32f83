// UiFrame: the interface of one frame laid out on the screen: every visible interface
// object in drawing order with its rectangle, clip and hit area, and how far each scroll
// list can scroll. Drawing and hit testing both read it, so what is seen is what is hit.
#pragma once

#include "platform/sdl/ScreenRect.hpp"

#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace greenrow {

class SceneObject;
class ScrollList;

struct UiNode {
    SceneObject* object = nullptr;
    ScreenRect rect;      // where it is drawn
    ScreenRect clip;      // the part of the screen it may show in (scroll lists clip)
    ScreenRect hit;       // where a press lands on it: its rectangle, grown for small controls
    ScreenRect text;      // where its text is laid out: its rectangle clear of the icons beside
    // A left-aligned label's right-aligned neighbour in the same line (a node index, -1 for
    // none): it gives way to that one's text, which is drawn whole.
    int textBeside = -1;
    int depth = 0;        // in the interface tree: a node's children follow it, deeper
    bool target = false;  // takes pointer presses: something is drawn, or it is a control
    bool control = false; // a button, slider, dropdown or input field
    bool overlay = false; // covers the whole screen for presses; its subtree follows it
};

class UiFrame {
public:
    float scale = 1.0f;
    // The player's text size over the authored one (Scene::textScale).
    float textScale = 1.0f;
    // No text is drawn smaller than this many screen pixels (UiLayout::minTextPixels).
    float minTextPixels = 0.0f;
    ScreenRect screen;
    std::vector<UiNode> nodes;
    // Reference pixels each list can scroll at most (0 when its content fits).
    std::vector<std::pair<ScrollList*, float>> scrollLimits;

    // The topmost node that takes a press at `p`, or null. Under a shown overlay that is
    // the overlay itself wherever nothing of its own takes the press. A control's grown
    // hit area gives way to another control drawn at `p`: a finger's reach around a small
    // button never takes a press on its neighbour.
    const UiNode* hitAt(glm::vec2 p) const;
    // The overlay on top, which takes all input, or null when none is shown.
    const UiNode* topOverlay() const;
    // Whether `object` is laid out beneath the overlay on top, out of the player's reach.
    bool beneathOverlay(const SceneObject* object) const;
    const UiNode* find(const SceneObject* object) const;
    float maxScroll(const ScrollList* list) const;
};

} // namespace greenrow
