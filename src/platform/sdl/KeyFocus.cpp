// KeyFocus: the keyboard's stops, found from the laid-out frame and the camera.
#include "platform/sdl/KeyFocus.hpp"

#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollList.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TouchSelectable.hpp"
#include "platform/sdl/CameraView.hpp"
#include "platform/sdl/InputRouter.hpp"
#include "platform/sdl/UiLayout.hpp"
#include "platform/sdl/WorldRenderer.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

namespace greenrow {

namespace {

// Smallest box holding both. An empty box adds nothing, so callers can start from an empty one and
// grow it in a loop. Boxes spanning x 10 to 30 and 50 to 60 give x 10 and width 50: the gap
// between them is included.
ScreenRect unite(const ScreenRect& a, const ScreenRect& b) {
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    const float l = std::min(a.x, b.x);
    const float t = std::min(a.y, b.y);
    return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

// An object counts as within itself, and a null object is within nothing.
bool within(const SceneObject* object, const SceneObject* ancestor) {
    for (const SceneObject* o = object; o != nullptr; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

// Whether a press on the middle of the shown part of `list` lands in the list.
bool listReachable(const UiFrame& frame, const UiNode& list) {
    // Only the part left by the clip is tested, at its centre. Anything drawn over that point that
    // does not belong to the list makes the list unreachable.
    const ScreenRect shown = list.rect.intersect(list.clip);
    const UiNode* top = shown.empty() ? nullptr : frame.hitAt(shown.centre());
    return top != nullptr && within(top->object, list.object);
}

// Where a tap on `target` lands, and what its ring goes round, when a tap could reach it.
std::optional<FocusStop> worldStop(const Scene& scene, const UiFrame& frame,
                                   const CameraView& camera, TouchSelectable& target) {
    const glm::vec2 screen{frame.screen.w, frame.screen.h};
    std::vector<const SpriteRenderer*> sprites;
    InputRouter::spritesUnder(target.object(), sprites);
    // Sprites before this index are the object's own, later ones come from its tap areas. When it
    // has none of its own, the ring takes just the first tap-area sprite with a usable box,
    // because the box is no longer empty after that.
    const std::size_t own = sprites.size();
    for (const Ref<SceneObject>& area : target.tapAreas)
        if (SceneObject* o = area.get(); o != nullptr && o->activeInHierarchy())
            InputRouter::spritesUnder(*o, sprites);
    ScreenRect box;
    bool hit = false;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto corners = WorldRenderer::spriteCorners(*sprites[i]);
        ScreenRect seen;
        bool all = true;
        for (const glm::vec3& corner : corners) {
            const auto at = camera.project(corner);
            if (!at) {
                all = false;
                break;
            }
            // unite skips empty boxes, so each projected corner is given a sliver of size instead
            // of none.
            seen = unite(seen, {at->x, at->y, 0.001f, 0.001f});
        }
        // One corner that cannot be projected rules out the whole sprite, both for the ring and as
        // a place to tap.
        if (!all)
            continue;
        // The ring goes round the object's own pictures; its tap areas only stand in.
        if (i < own || (own == 0 && box.empty()))
            box = unite(box, seen);
        // Only the middle of each sprite's box is tried. It must be on screen, with no interface
        // over it, and the router's own pick there must be this target, so a focus stop is also
        // something a real tap would hit. The loop goes on after a hit so that the ring still
        // grows round the remaining sprites.
        const glm::vec2 p = seen.centre();
        if (!hit && frame.screen.contains(p) && frame.hitAt(p) == nullptr &&
            InputRouter::worldTargetAt(scene, screen, p) == &target)
            hit = true;
    }
    box = box.intersect(frame.screen);
    if (!hit || box.empty())
        return std::nullopt;
    return FocusStop{&target.object(), &target, box, frame.screen};
}

} // namespace

// The first of these components found decides alone, in this order. The answer is stored with the
// stop and does not decide whether there is one: a disabled control can still be focused.
bool KeyFocus::takesPresses(const SceneObject& object) {
    if (const auto* button = object.getComponent<Button>())
        return button->acceptsPress();
    if (const auto* slider = object.getComponent<Slider>())
        return slider->enabled();
    if (const auto* dropdown = object.getComponent<Dropdown>())
        return dropdown->enabled();
    if (const auto* field = object.getComponent<InputField>())
        return field->enabled();
    return false;
}

bool KeyFocus::reachable(const UiFrame& frame, const UiNode& node) {
    const SceneObject& object = *node.object;
    if (!UiLayout::isControl(object))
        return false;
    // A control over the whole screen is a window's backdrop; the back key closes it.
    if (node.rect.w >= frame.screen.w && node.rect.h >= frame.screen.h)
        return false;
    // The test point is the middle of the visible part, not of the whole control. A control from y
    // 80 to 120 clipped at 100 is tried at y 90.
    const ScreenRect seen = node.rect.intersect(node.clip);
    if (!seen.empty())
        return InputRouter::controlAt(frame, seen.centre()) == &object;
    // Scrolled out of its list: a stop while the list itself can be reached.
    for (const SceneObject* o = object.parent(); o != nullptr; o = o->parent()) {
        // The nearest enclosing list settles the matter; lists further out are not asked. A
        // control clipped away with no list above it is not a stop.
        if (o->getComponent<ScrollList>() == nullptr)
            continue;
        const UiNode* list = frame.find(o);
        return list != nullptr && listReachable(frame, *list);
    }
    return false;
}

// Returns indices into `boxes`, line by line from the top and left to right within a line. With A
// at x 100, y 0 to 40, B at x 0, y 5 to 35, and C at x 0, y 50 to 90, A and B share a line and the
// result is B, A, C.
std::vector<std::size_t> KeyFocus::readingOrder(const std::vector<ScreenRect>& boxes) {
    std::vector<std::size_t> byTop(boxes.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t{0});
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](std::size_t a, std::size_t b) { return boxes[a].y < boxes[b].y; });
    // Tested both ways round, so a tall box does not swallow a short neighbour. A box from 0 to
    // 100 contains the middle (15) of one from 0 to 30, but its own middle (50) lies outside the
    // short one, so they are separate lines.
    auto middleWithin = [](const ScreenRect& a, const ScreenRect& b) {
        const float m = a.centre().y;
        return m >= b.y && m <= b.bottom();
    };
    std::vector<std::size_t> order;
    std::vector<bool> taken(boxes.size(), false);
    for (std::size_t i = 0; i < byTop.size(); ++i) {
        if (taken[byTop[i]])
            continue;
        // The whole line is measured against its topmost box, not the last one added, so a
        // staircase of boxes cannot creep down into a single line.
        const ScreenRect& first = boxes[byTop[i]];
        std::vector<std::size_t> line;
        for (std::size_t j = i; j < byTop.size(); ++j) {
            const std::size_t k = byTop[j];
            if (!taken[k] &&
                (j == i || (middleWithin(boxes[k], first) && middleWithin(first, boxes[k])))) {
                line.push_back(k);
                taken[k] = true;
            }
        }
        std::stable_sort(line.begin(), line.end(),
                         [&](std::size_t a, std::size_t b) { return boxes[a].x < boxes[b].x; });
        order.insert(order.end(), line.begin(), line.end());
    }
    return order;
}

std::vector<FocusStop> KeyFocus::stops(const Scene& scene, const UiFrame& frame) {
    // The interface tree as laid out: each node's children, from the depths.
    const std::size_t n = frame.nodes.size();
    // Stands for a root above all the roots, so one recursive function serves the whole tree.
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::vector<std::vector<std::size_t>> children(n);
    std::vector<std::size_t> roots;
    std::vector<std::size_t> open;
    // `open` holds the chain of ancestors of the current node. Depths 0, 1, 2, 1 make the last
    // node a child of the first. This relies on the frame listing a parent before its children,
    // with each subtree unbroken.
    for (std::size_t i = 0; i < n; ++i) {
        while (!open.empty() && frame.nodes[open.back()].depth >= frame.nodes[i].depth)
            open.pop_back();
        (open.empty() ? roots : children[open.back()]).push_back(i);
        open.push_back(i);
    }
    // Gathers a subtree's stops: the node itself first, then its children's groups. Each group is
    // ordered as a block by its joint box, so focus finishes one panel before going to the next
    // even when their controls line up across the screen.
    const std::function<std::vector<FocusStop>(std::size_t)> collect =
        [&](std::size_t i) -> std::vector<FocusStop> {
        std::vector<FocusStop> out;
        const std::vector<std::size_t>& under = i == kNone ? roots : children[i];
        if (i != kNone && reachable(frame, frame.nodes[i]))
            out.push_back({frame.nodes[i].object, nullptr, frame.nodes[i].rect, frame.nodes[i].clip,
                           takesPresses(*frame.nodes[i].object)});
        std::vector<std::vector<FocusStop>> groups;
        std::vector<ScreenRect> boxes;
        for (std::size_t c : under) {
            std::vector<FocusStop> group = collect(c);
            if (group.empty())
                continue;
            ScreenRect box;
            for (const FocusStop& stop : group)
                box = unite(box, stop.rect);
            // Groups and boxes are added in pairs, with empty groups skipped in both, so an index
            // from readingOrder fits either.
            groups.push_back(std::move(group));
            boxes.push_back(box);
        }
        for (std::size_t g : readingOrder(boxes))
            out.insert(out.end(), groups[g].begin(), groups[g].end());
        // A list of things only to read is a stop of its own, so it can be scrolled.
        if (i != kNone && out.empty())
            if (const auto* list = frame.nodes[i].object->getComponent<ScrollList>();
                list != nullptr && frame.maxScroll(list) > 0.0f) {
                const UiNode& node = frame.nodes[i];
                if (listReachable(frame, node))
                    out.push_back({node.object, nullptr, node.rect, node.clip});
            }
        return out;
    };
    std::vector<FocusStop> result = collect(kNone);

    // Without a camera no world object can be placed on screen, so the interface stops are the
    // whole result.
    const auto camera = CameraView::of(scene, {frame.screen.w, frame.screen.h});
    if (!camera)
        return result;
    std::vector<FocusStop> world;
    for (TouchSelectable* target : scene.findAllOfKind<TouchSelectable>())
        if (target->acceptsTap())
            if (auto stop = worldStop(scene, frame, *camera, *target))
                world.push_back(*stop);
    std::vector<ScreenRect> boxes;
    for (const FocusStop& stop : world)
        boxes.push_back(stop.rect);
    // World objects follow all interface stops, whatever their place on screen, and are in reading
    // order among themselves.
    for (std::size_t i : readingOrder(boxes))
        result.push_back(world[i]);
    return result;
}

} // namespace greenrow
