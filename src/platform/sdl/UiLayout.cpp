// UiLayout: anchored rectangles resolved top-down against the real screen.
#include "platform/sdl/UiLayout.hpp"

#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollList.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiRect.hpp"
#include "platform/sdl/AnimatorLook.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace greenrow {

namespace {

// An object can be part of the interface through an Image or a control alone; it is then laid out
// with this one shared default. Being static, it outlives the call, so returning a reference is
// sound.
const UiRect& rectOf(const SceneObject& object) {
    static const UiRect fallback;
    const UiRect* rect = object.getComponent<UiRect>();
    return rect != nullptr ? *rect : fallback;
}

int layerOf(const SceneObject& object) {
    const UiRect* rect = object.getComponent<UiRect>();
    return rect != nullptr ? rect->layer : 0;
}

// Sorts its own copy of the list, so the scene's order stays as it was. The sort is stable:
// siblings with layers 1, 0, 0 come out as second, third, first, and equal layers keep their tree
// order.
std::vector<SceneObject*> drawOrder(std::vector<SceneObject*> objects) {
    std::stable_sort(objects.begin(), objects.end(),
                     [](SceneObject* a, SceneObject* b) { return layerOf(*a) < layerOf(*b); });
    return objects;
}

bool drawsSomething(const SceneObject& object) {
    if (const auto* image = object.getComponent<Image>())
        if (image->enabled() && image->sprite())
            return true;
    if (const auto* label = object.getComponent<TextLabel>())
        if (label->enabled() && !label->text().empty())
            return true;
    // A list counts even with no picture of its own, so a press in the gap between two entries
    // still lands on the list's node.
    return object.getComponent<Scrollbar>() != nullptr ||
           object.getComponent<ScrollList>() != nullptr;
}

// An object its animator hides is neither drawn nor hit, children and all.
bool placed(const SceneObject& object) {
    // Makes the same tests as the start of place(). The list code measures its rows with this one,
    // so a condition added to only one of them would leave gaps or miscount the scroll limit.
    return object.alive() && object.activeSelf() && AnimatorLook::presence(object).shown;
}

bool isOverlay(const SceneObject& object) {
    const UiRect* rect = object.getComponent<UiRect>();
    return rect != nullptr && rect->overlay;
}

// One NaN or infinity in an authored value would otherwise spread from a rectangle to those of its
// children.
float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

} // namespace

// One layout's output and the overlays put off until everything else is placed.
struct UiLayout::Pass {
    // What place() was given when it met the overlay, kept because the overlay is resolved later
    // against that same parent rectangle.
    struct Deferred {
        SceneObject* object;
        ScreenRect parent;
        int depth;
        float tall;
    };
    UiFrame& frame;
    std::vector<Deferred> overlays;
};

// The screen is at least 1x1, which keeps the scale above zero for the divisions by it in
// placeChildren. A NaN size also ends up as 1, since std::max keeps its first argument when the
// comparison fails.
UiLayout::UiLayout(float widthPixels, float heightPixels, float pixelsPerPoint)
    : screen_{0.0f, 0.0f, std::max(1.0f, widthPixels), std::max(1.0f, heightPixels)},
      pixelsPerPoint_(std::isfinite(pixelsPerPoint) ? std::clamp(pixelsPerPoint, 0.25f, 8.0f)
                                                    : 1.0f) {
    // The tighter side decides: 2400x1080 gives min(1.875, 1.5) = 1.5.
    scale_ = std::min(screen_.w / UiRect::kReferenceWidth, screen_.h / UiRect::kReferenceHeight);
}

bool UiLayout::isInterface(const SceneObject& object) {
    return object.getComponent<UiRect>() != nullptr || object.getComponent<Image>() != nullptr ||
           object.getComponent<TextLabel>() != nullptr || isControl(object) ||
           object.getComponent<Scrollbar>() != nullptr ||
           object.getComponent<ScrollList>() != nullptr;
}

bool UiLayout::isControl(const SceneObject& object) {
    return object.getComponent<Button>() != nullptr || object.getComponent<Slider>() != nullptr ||
           object.getComponent<Dropdown>() != nullptr ||
           object.getComponent<InputField>() != nullptr;
}

// Climbs until some ancestor is a list's direct child. An overlay there does not count, as it is
// no row of that list, but the climb goes on, since a list further out may still hold it.
float UiLayout::tallness(const SceneObject& object, float textScale) {
    for (const SceneObject* o = &object; o->parent() != nullptr; o = o->parent())
        if (o->parent()->getComponent<ScrollList>() != nullptr && !isOverlay(*o))
            return textScale;
    return 1.0f;
}

// Only the authored height and vertical offset take the extra stretch; anchors stay fractions of
// the parent. When the two anchors coincide they mark a point and the size is the whole extent;
// when they differ, the size is added to the span between them.
ScreenRect UiLayout::resolve(const UiRect& rect, const ScreenRect& parent, float tall) const {
    const float s = scale_;
    const float sy = scale_ * (std::isfinite(tall) && tall > 0.0f ? tall : 1.0f);
    // Horizontal: anchors from the parent's left edge.
    const float left = parent.x + finiteOr(rect.anchorMin.x, 0.5f) * parent.w;
    const float right = parent.x + finiteOr(rect.anchorMax.x, 0.5f) * parent.w;
    // A negative size insets a stretched rectangle, so the sum can fall below zero on a small
    // parent; it stops at 0.
    const float w = std::max(0.0f, (right - left) + finiteOr(rect.size.x, 0.0f) * s);
    const float px = left + (right - left) * rect.pivot.x + finiteOr(rect.offset.x, 0.0f) * s;
    // Vertical: anchors count up from the parent's bottom edge, the screen counts down.
    const float low = parent.bottom() - finiteOr(rect.anchorMin.y, 0.5f) * parent.h;
    const float high = parent.bottom() - finiteOr(rect.anchorMax.y, 0.5f) * parent.h;
    const float h = std::max(0.0f, (low - high) + finiteOr(rect.size.y, 0.0f) * sy);
    const float py = low - (low - high) * rect.pivot.y - finiteOr(rect.offset.y, 0.0f) * sy;
    // The pivot's y counts from the bottom, hence 1 - pivot.y for the top edge. With scale 1, a
    // 1280x720 parent, anchors and pivot at (1, 0), size 200x50 and offset (-20, 10), the pivot
    // lands at (1260, 710) and the rectangle spans x 1060 to 1260, y 660 to 710.
    return {px - rect.pivot.x * w, py - (1.0f - rect.pivot.y) * h, w, h};
}

UiLayout::DropdownList UiLayout::dropdownList(const ScreenRect& field, std::size_t options) const {
    DropdownList list;
    // Rows are at least finger-high even when the field itself is thinner.
    const float rowHeight = std::max(field.h, minTouchPixels());
    const float pad = 6.0f * scale_;
    const float height = rowHeight * static_cast<float>(options) + 2.0f * pad;
    const float below = screen_.bottom() - field.bottom();
    const float above = field.y - screen_.y;
    float top = field.bottom() + 4.0f * scale_;
    // At scale 1, five 48-pixel rows make a panel 5 * 48 + 12 = 252 high. For a field from y 600
    // to 648 on a 720 screen, 72 is left below and 600 above, so the panel opens upwards from 600
    // - 4 - 252 = 344. If it is too tall for the space above as well, it starts at the screen's
    // top edge.
    if (height > below && above > below)
        top = std::max(screen_.y, field.y - 4.0f * scale_ - height);
    list.panel = {field.x, top, field.w, height};
    for (std::size_t i = 0; i < options; ++i)
        list.rows.push_back({field.x + pad, top + pad + rowHeight * static_cast<float>(i),
                             field.w - 2 * pad, rowHeight});
    return list;
}

float UiLayout::sliderHandleRadius(const ScreenRect& rect) const {
    return std::clamp(rect.h * 0.5f, 10.0f * scale_, 20.0f * scale_);
}

// At scale 1 a 200x30 slider has a handle radius of 15 and a track 170 wide and 9 high, starting
// 15 in. The width is 0 when the rectangle is no wider than the handle.
ScreenRect UiLayout::sliderTrack(const ScreenRect& rect) const {
    const float handle = sliderHandleRadius(rect);
    const float height = std::clamp(rect.h * 0.3f, 6.0f * scale_, 14.0f * scale_);
    return {rect.x + handle, rect.y + (rect.h - height) * 0.5f,
            std::max(0.0f, rect.w - 2.0f * handle), height};
}

glm::vec2 UiLayout::slideOffset(const ScreenRect& rect, float slide) const {
    // Written as a negation so that NaN, too, leaves the rectangle in place.
    if (!(slide > 0.0f))
        return {0.0f, 0.0f};
    const float k = std::min(slide, 1.0f);
    const float margin = 40.0f * scale_;
    const glm::vec2 c = rect.centre();
    const float toRight = screen_.right() - c.x;
    const float toLeft = c.x - screen_.x;
    const float toBottom = screen_.bottom() - c.y;
    const float toTop = c.y - screen_.y;
    const float nearest = std::min({toRight, toLeft, toBottom, toTop});
    // Comparing floats exactly works here because std::min returns one of these very values; the
    // order of the tests settles ties. At scale 1 on a 1280x720 screen, a rectangle at x 1000, 200
    // wide and at mid-height, is nearest the right edge: a full slide moves it 1280 - 1000 + 40 =
    // 320, leaving its left edge 40 past the screen.
    if (nearest == toRight)
        return {k * (screen_.right() - rect.x + margin), 0.0f};
    if (nearest == toLeft)
        return {-k * (rect.right() - screen_.x + margin), 0.0f};
    if (nearest == toBottom)
        return {0.0f, k * (screen_.bottom() - rect.y + margin)};
    return {0.0f, -k * (rect.bottom() - screen_.y + margin)};
}

bool UiLayout::blocksText(const SceneObject& sibling) {
    if (isControl(sibling))
        return true;
    // A holder of a control shown over its corner, such as a help mark.
    for (const SceneObject* child : sibling.children())
        if (child->activeSelf() && isControl(*child))
            return true;
    // A picture that carries a label of its own does not count as an icon.
    const auto* image = sibling.getComponent<Image>();
    return image != nullptr && image->enabled() && image->sprite() &&
           sibling.getComponent<TextLabel>() == nullptr;
}

ScreenRect UiLayout::textRoom(const ScreenRect& rect, bool centred, bool right,
                              const std::vector<ScreenRect>& beside) {
    const glm::vec2 c = rect.centre();
    // The band is the middle half of the height, and a neighbour must span it whole to count. For
    // a rectangle from y 0 to 40 the band is 10 to 30: an icon from 8 to 32 counts, one from 12 to
    // 36 does not.
    const float bandTop = c.y - rect.h * 0.25f;
    const float bandBottom = c.y + rect.h * 0.25f;
    float left = 0.0f;
    float rightCut = 0.0f;
    for (const ScreenRect& b : beside) {
        // A backing behind the text, or something above or below it, leaves it be.
        if (b.empty() || b.contains(c) || b.y > bandTop || b.bottom() < bandBottom)
            continue;
        if (b.right() <= rect.x || b.x >= rect.right())
            continue;
        // A little air, so the text does not touch it.
        const float gap = b.h * 0.1f;
        // The neighbour's centre picks the side it cuts; of several on one side, the deepest cut
        // wins.
        if (b.centre().x < c.x)
            left = std::max(left, b.right() + gap - rect.x);
        else
            rightCut = std::max(rightCut, rect.right() - b.x + gap);
    }
    if (centred)
        left = rightCut = std::max(left, rightCut);
    else if (right)
        left = 0.0f; // a right-aligned text grows leftwards, into what is free
    // For a rectangle from x 100 to 400 and a 32x32 icon from x 110 to 142, the left cut is 142 +
    // 3.2 - 100 = 45.2. Left-aligned text gets 254.8, centred text loses it twice and gets 209.6,
    // and right-aligned text keeps the full 300.
    const float w = std::max(0.0f, rect.w - left - rightCut);
    return {rect.x + left, rect.y, w, rect.h};
}

// Runs in three steps that depend on their order: the tree without its overlays, then the overlays
// appended behind it, then the text rectangles, which need the finished node list.
UiFrame UiLayout::layout(const Scene& scene) const {
    UiFrame frame;
    frame.scale = scale_;
    frame.textScale = scene.textScale();
    frame.minTextPixels = minTextPixels();
    frame.screen = screen_;
    Pass pass{frame, {}};
    for (SceneObject* root : drawOrder(scene.roots()))
        place(*root, screen_, screen_, 0, pass, 1.0f);
    // Sorted once, before the loop below; overlays found during that loop join at the end in the
    // order they are met.
    std::stable_sort(pass.overlays.begin(), pass.overlays.end(),
                     [](const Pass::Deferred& a, const Pass::Deferred& b) {
                         return layerOf(*a.object) < layerOf(*b.object);
                     });
    // An overlay is clipped by nothing beneath it. One inside another is met while placing
    // the outer one, so it is queued after it and lands on top.
    for (std::size_t i = 0; i < pass.overlays.size(); ++i) {
        // Copied, and walked by index, because place() may append to this vector and move its
        // elements. The final false keeps the overlay from being queued again, which would never
        // end.
        const Pass::Deferred d = pass.overlays[i];
        place(*d.object, d.parent, screen_, d.depth, pass, d.tall, false);
    }
    // Stores node indices in textBeside, so nodes must not be inserted, removed or reordered after
    // this.
    clearTextOfIcons(frame);
    return frame;
}

void UiLayout::clearTextOfIcons(UiFrame& frame) {
    std::unordered_map<const SceneObject*, std::vector<std::size_t>> byParent;
    // Groups the laid out nodes by scene parent, roots sharing the null key. Hidden siblings have
    // no node and so take no room from a text.
    for (std::size_t i = 0; i < frame.nodes.size(); ++i)
        byParent[frame.nodes[i].object->parent()].push_back(i);
    std::vector<ScreenRect> beside;
    for (UiNode& node : frame.nodes) {
        const auto* label = node.object->getComponent<TextLabel>();
        if (label == nullptr)
            continue;
        beside.clear();
        for (const std::size_t i : byParent[node.object->parent()]) {
            const UiNode& other = frame.nodes[i];
            if (other.object == node.object)
                continue;
            // Uses the drawn rectangle, not the hit area, so a small button's grown reach does not
            // push the text away.
            if (blocksText(*other.object))
                beside.push_back(other.rect);
            const auto* next = other.object->getComponent<TextLabel>();
            // The two must overlap and have their centres within a quarter of this label's height,
            // so a label on another line is ignored. If several match, the last in drawing order
            // is kept.
            if (label->align == TextLabel::Align::Left && next != nullptr &&
                next->align == TextLabel::Align::Right && next->enabled() &&
                !other.rect.intersect(node.rect).empty() &&
                std::abs(other.rect.centre().y - node.rect.centre().y) < node.rect.h * 0.25f)
                node.textBeside = static_cast<int>(i);
        }
        if (!beside.empty())
            node.text = textRoom(node.rect, label->align == TextLabel::Align::Center,
                                 label->align == TextLabel::Align::Right, beside);
    }
}

void UiLayout::addNode(SceneObject& object, const ScreenRect& rect, const ScreenRect& clip,
                       int depth, Pass& pass) const {
    UiNode node;
    node.object = &object;
    node.rect = rect;
    node.clip = clip;
    node.depth = depth;
    node.hit = rect;
    node.text = rect;
    const bool control = isControl(object);
    if (control) {
        // Small controls are hit over a finger-sized area around their centre.
        const float min = minTouchPixels();
        // At scale 1 and one pixel per point the minimum is max(48, 44) = 48, so a 30x30 button
        // centred at (100, 100) is hit from 76 to 124 both ways. A side already longer keeps its
        // length. The clip is applied later, in hitAt.
        const glm::vec2 c = rect.centre();
        const float w = std::max(rect.w, min);
        const float h = std::max(rect.h, min);
        node.hit = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    }
    node.control = control;
    node.target = control || drawsSomething(object);
    node.overlay = isOverlay(object);
    // Appending may move the nodes, so hold an index rather than a pointer while the layout runs.
    pass.frame.nodes.push_back(node);
}

void UiLayout::place(SceneObject& object, const ScreenRect& parent, const ScreenRect& clip,
                     int depth, Pass& pass, float tall, bool deferOverlay) const {
    if (!object.alive() || !object.activeSelf())
        return;
    const AnimatorLook::Presence presence = AnimatorLook::presence(object);
    if (!presence.shown)
        return;
    // Comes after the visibility tests, so a hidden overlay is never queued. Returning here puts
    // off its children with it.
    if (deferOverlay && isOverlay(object)) {
        pass.overlays.push_back({&object, parent, depth, tall});
        return;
    }
    // No node is made, so the depth does not grow either.
    if (!isInterface(object)) {
        placeChildren(object, parent, clip, depth, pass, tall);
        return;
    }
    ScreenRect rect = resolve(rectOf(object), parent, tall);
    const glm::vec2 slid = slideOffset(rect, presence.slide);
    rect = rect.moved(slid.x, slid.y);
    // The node goes in before its children: they are drawn over it, and hitAt, reading from the
    // end, meets them first. They are also resolved against the moved rectangle, which carries
    // them along in a slide.
    addNode(object, rect, clip, depth, pass);
    placeChildren(object, rect, clip, depth + 1, pass, tall);
}

void UiLayout::placeChildren(SceneObject& object, const ScreenRect& rect, const ScreenRect& clip,
                             int depth, Pass& pass, float tall) const {
    const std::vector<SceneObject*> children = drawOrder(object.children());
    auto* list = object.getComponent<ScrollList>();
    if (list == nullptr || !isInterface(object)) {
        for (SceneObject* child : children)
            place(*child, rect, clip, depth, pass, tall);
        return;
    }
    // Its entries grow with the text; scrolling makes the room.
    const float entryTall = std::isfinite(pass.frame.textScale) && pass.frame.textScale > 0.0f
                                ? pass.frame.textScale
                                : 1.0f;
    // A scroll list stacks its interface children from the top, moved up by its scroll.
    const float s = scale_;
    const float padding = std::max(0.0f, finiteOr(list->padding, 0.0f)) * s;
    const float spacing = std::max(0.0f, finiteOr(list->spacing, 0.0f)) * s;
    const ScreenRect content = rect.grown(-padding);
    float total = 0.0f;
    int stacked = 0;
    // An overlay in a list is not one of its rows: it is placed on top, unstacked.
    for (SceneObject* child : children)
        if (placed(*child) && isInterface(*child) && !isOverlay(*child)) {
            // Must match the row height used when placing below, or the list would stop scrolling
            // short of its last row or run past it.
            total += std::max(0.0f, finiteOr(rectOf(*child).size.y, 0.0f)) * s * entryTall;
            ++stacked;
        }
    if (stacked > 1)
        total += spacing * static_cast<float>(stacked - 1);
    // In reference pixels, hence the division. At scale 1 and text scale 1, five rows of 80 with
    // spacing 10 and padding 10 in a 300-high list total 440, so the limit is 440 + 20 - 300 =
    // 160.
    const float limit = std::max(0.0f, total + 2.0f * padding - rect.h) / s;
    pass.frame.scrollLimits.emplace_back(list, limit);
    // Layout writes these two back to the component, although the scene is passed as const.
    list->overflow = limit;
    list->viewHeight = rect.h / s;
    // Clamped for this layout only; the list's stored scroll is left as it is.
    const float scroll = std::clamp(finiteOr(list->scroll, 0.0f), 0.0f, limit);

    // Clips to the list's full rectangle rather than the padded content, so rows moving by stay
    // visible in the padding. A list inside another is cut by both.
    const ScreenRect innerClip = clip.intersect(rect);
    float y = content.y - scroll * s;
    for (SceneObject* child : children) {
        if (!placed(*child))
            continue;
        // These take no row: y does not advance and the scroll does not move them. An overlay is
        // queued by place().
        if (!isInterface(*child) || isOverlay(*child)) {
            place(*child, content, innerClip, depth, pass, tall);
            continue;
        }
        const UiRect& childRect = rectOf(*child);
        // Only x and width are taken from this; a row's vertical anchors, pivot and offset have no
        // effect, as the stack sets its y.
        const ScreenRect across = resolve(childRect, content);
        const float h = std::max(0.0f, finiteOr(childRect.size.y, 0.0f)) * s * entryTall;
        const ScreenRect placed{across.x, y, across.w, h};
        y += h + spacing;
        addNode(*child, placed, innerClip, depth, pass);
        // Passes the list's own factor instead of multiplying it with the one received, so entries
        // of a list within a list grow once, not twice.
        placeChildren(*child, placed, innerClip, depth + 1, pass, entryTall);
    }
}

} // namespace greenrow
