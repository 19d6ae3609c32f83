// UiLayout: places the interface, authored on a 1280x720 reference canvas, on a real screen
// of any shape from 4:3 to 21:9. Sizes and offsets scale by min(w/1280, h/720), so nothing
// overflows; anchors are fractions of the real parent rectangle, so a panel anchored to an
// edge or corner hugs that edge on a wide phone as on a square tablet.
//
// On a small screen (a phone held sideways is about 360 points high, half the reference) the
// same scale would leave texts and touch targets too small for eyes and fingers, so two floors
// are kept in points (the window's units, CSS pixels in a browser): no text is drawn below
// kMinTextPoints, and no control is hit over less than kMinTouchPoints each way. Where the
// floors do not bind (a desktop window of the reference size or larger) nothing changes.
#pragma once

#include "platform/sdl/ScreenRect.hpp"
#include "platform/sdl/UiFrame.hpp"

#include <algorithm>
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace greenrow {

class Scene;
class SceneObject;
class UiRect;

class UiLayout {
public:
    // Controls are hit over at least this many reference pixels each way, for fingers.
    static constexpr float kMinTouchTarget = 48.0f;
    // The phone's floors, in points: a finger's reach, and the smallest text read at arm's
    // length.
    static constexpr float kMinTouchPoints = 44.0f;
    static constexpr float kMinTextPoints = 12.0f;

    // `pixelsPerPoint`: how many screen pixels a point of the window is (1 on most desktops,
    // the device's pixel ratio on a phone's browser).
    UiLayout(float widthPixels, float heightPixels, float pixelsPerPoint = 1.0f);

    float scale() const { return scale_; }
    // The smallest text size, in screen pixels.
    float minTextPixels() const { return kMinTextPoints * pixelsPerPoint_; }
    // The smallest side of a control's hit area, in screen pixels.
    float minTouchPixels() const {
        return std::max(kMinTouchTarget * scale_, kMinTouchPoints * pixelsPerPoint_);
    }
    ScreenRect screen() const { return screen_; }

    // Where `rect` lies within `parent` (both in screen pixels). `tall` stretches its
    // height and vertical offset further, as the player's text size does to list entries.
    ScreenRect resolve(const UiRect& rect, const ScreenRect& parent, float tall = 1.0f) const;
    // How much taller than authored the object is laid out at `textScale`: a scroll list's
    // entries, and everything in them, grow with the text (the list scrolls to make room);
    // the rest keeps its authored size, its texts shrinking back to fit where they must.
    static float tallness(const SceneObject& object, float textScale);
    // The active interface of `scene`, in drawing order: tree order, siblings ordered by
    // UiRect::layer (stable). Objects with no interface part pass their parent's rectangle
    // on to their children; an interface part with no UiRect gets the default rectangle.
    // Objects their animator hides (AnimatorLook) are left out with their children; one
    // sliding in or out is moved with its children, so it is hit where it is seen.
    // Overlays (UiRect::overlay) are laid out after everything else, wherever they sit in
    // the tree, ordered among themselves by tree order then layer.
    UiFrame layout(const Scene& scene) const;

    // How far a rectangle is moved at `slide` (0 in place .. 1 gone): towards the screen
    // edge nearest its centre (right, left, bottom, top on a tie), until it and a margin
    // for its shadow are past that edge.
    glm::vec2 slideOffset(const ScreenRect& rect, float slide) const;

    // An open dropdown's option list: the panel and one row per option, below the field
    // when they fit there, else wherever there is more room.
    struct DropdownList {
        ScreenRect panel;
        std::vector<ScreenRect> rows;
    };
    DropdownList dropdownList(const ScreenRect& field, std::size_t options) const;

    // A slider's track inside its rectangle: inset by the handle's radius at both ends, so
    // the handle's centre runs along it. Drawing and dragging share it.
    ScreenRect sliderTrack(const ScreenRect& rect) const;
    float sliderHandleRadius(const ScreenRect& rect) const;

    // Where a label's text goes in its rectangle `rect`: clear of the sibling pictures and
    // controls (`beside`, from blocksText) that stand in its middle band, such as a button's
    // icon or switch, so a larger text shrinks before it runs under them. A centred text
    // keeps its centre, losing the same on both sides.
    static ScreenRect textRoom(const ScreenRect& rect, bool centred, bool right,
                               const std::vector<ScreenRect>& beside);
    // Whether a sibling of a label keeps the label's text off it: a picture or a control, or
    // what holds a shown control.
    static bool blocksText(const SceneObject& sibling);

    // Whether the object has anything the interface draws or lays out.
    static bool isInterface(const SceneObject& object);
    // Whether it is a control a press acts on (button, slider, dropdown, input field).
    static bool isControl(const SceneObject& object);

private:
    struct Pass;

    void place(SceneObject& object, const ScreenRect& parent, const ScreenRect& clip, int depth,
               Pass& pass, float tall, bool deferOverlay = true) const;
    void placeChildren(SceneObject& object, const ScreenRect& rect, const ScreenRect& clip,
                       int depth, Pass& pass, float tall) const;
    static void clearTextOfIcons(UiFrame& frame);
    void addNode(SceneObject& object, const ScreenRect& rect, const ScreenRect& clip, int depth,
                 Pass& pass) const;

    ScreenRect screen_;
    float scale_ = 1.0f;
    float pixelsPerPoint_ = 1.0f;
};

} // namespace greenrow
