// UiRenderer: the look of every interface control, from shapes, art and text.
#include "platform/sdl/UiRenderer.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "platform/sdl/AnimatorLook.hpp"
#include "platform/sdl/DrawList.hpp"
#include "platform/sdl/Palette.hpp"
#include "platform/sdl/Shapes.hpp"
#include "platform/sdl/SvgArt.hpp"
#include "platform/sdl/TextRenderer.hpp"
#include "platform/sdl/UiLayout.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace greenrow {

namespace {

using namespace palette;

// Tells drawn shapes from art by the name's prefix alone, so a name starting "ui:" that drawShape
// does not know still counts as a shape and ends in its missing-art branch.
bool isShape(std::string_view name) {
    return name.starts_with(UiRenderer::kShapePrefix);
}

// An image that draws art (not a shape, not nothing).
// The dimming behind a window ("ui:dim").
bool isVeil(const Image* image) {
    // A disabled image, or one without a sprite, is no veil, so a button on it is drawn by
    // drawButton instead. Only the exact name matches.
    return image != nullptr && image->enabled() && image->sprite() &&
           image->sprite()->name == "ui:dim";
}

// Returns null for a missing or disabled image, one without a sprite, and a drawn shape.
// drawButton takes null to mean it must draw the button itself, and drawFillBar that it must draw
// the bar's trough.
const Image* artImage(const SceneObject& object) {
    const Image* image = object.getComponent<Image>();
    if (image == nullptr || !image->enabled() || !image->sprite() || isShape(image->sprite()->name))
        return nullptr;
    return image;
}

// A control's own colour: its Image's tint when it has one that is not plain white.
SDL_Color accentOr(const SceneObject& object, SDL_Color fallback) {
    // White is the tint that changes nothing, so it is read as "no colour chosen" and the caller's
    // fallback is used. A control cannot ask for pure white this way.
    const Image* image = object.getComponent<Image>();
    if (image == nullptr || !image->enabled() || image->colour() == Colour::white())
        return fallback;
    return fromColour(image->colour());
}

} // namespace

// The renderer, list, art, text and shapes are borrowed and must outlive this object. The layer is
// the one resource owned here, and it is made only when the first pop-in needs it.
UiRenderer::UiRenderer(SDL_Renderer* renderer, DrawList& list, SvgArt& art, TextRenderer& text,
                       Shapes& shapes)
    : renderer_(renderer), list_(&list), art_(&art), text_(&text), shapes_(&shapes) {}

// SDL frees a renderer's textures along with the renderer, so this object has to be destroyed
// before the renderer is.
UiRenderer::~UiRenderer() {
    if (layer_ != nullptr)
        SDL_DestroyTexture(layer_);
}

// The layer is as large as the screen, so nodes draw into it at their usual screen coordinates and
// need no offset. It is kept from one pop to the next and remade only when the screen's size in
// whole pixels changes. On false the list's target has not been touched, so the caller can go on
// drawing straight to the screen.
bool UiRenderer::beginPop(const Pop& pop, const ScreenRect& screen) {
    const int w = static_cast<int>(std::ceil(screen.w));
    const int h = static_cast<int>(std::ceil(screen.h));
    if (layer_ == nullptr || layerWidth_ != w || layerHeight_ != h) {
        if (layer_ != nullptr)
            SDL_DestroyTexture(layer_);
        layer_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        layerWidth_ = w;
        layerHeight_ = h;
        // A failed creation leaves layer_ null, which makes the next pop-in try again even though
        // the size now matches.
        if (layer_ == nullptr)
            return false;
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(layer_, SDL_ScaleModeLinear);
    }
    // This is tested before the list is pointed at the layer, so a false return leaves nothing to
    // undo.
    if (SDL_RenderTargetSupported(renderer_) == SDL_FALSE)
        return false;
    list_->target(layer_);
    // Only the pop's area is cleared and copied back; the rest of the layer is never shown.
    list_->clip(nullptr);
    const SDL_FRect area{pop.area.x, pop.area.y, pop.area.w, pop.area.h};
    // Blending is off so that the transparent colour replaces what an earlier pop left there. With
    // normal blending a fill of zero alpha would change nothing. The clip is dropped first because
    // the last node's clip could otherwise keep part of the area from being cleared.
    list_->fillRect(area, SDL_Color{0, 0, 0, 0}, SDL_BLENDMODE_NONE);
    return true;
}

// Closes what beginPop opened: drawing goes back to the screen, and the layer's area is copied
// there scaled about the pop's centre and faded. The clip is set after the target changes, and it
// is the popping node's own, so the scaled copy stays within the bounds the node would have had.
void UiRenderer::endPop(const Pop& pop, const ScreenRect& screen) {
    list_->target(nullptr);
    setClip(pop.clip, screen);
    // The area was widened to whole pixels in draw, so these casts cut nothing off.
    const SDL_Rect src{static_cast<int>(pop.area.x), static_cast<int>(pop.area.y),
                       static_cast<int>(pop.area.w), static_cast<int>(pop.area.h)};
    // Moves a coordinate towards or away from the centre by the scale. With the centre at 200 and
    // a scale of 0.5, a left edge at 100 lands on 150, and a width of 200 becomes 100, so the
    // piece spans 150 to 250.
    const auto at = [&](float v, float c) { return c + (v - c) * pop.scale; };
    const SDL_FRect dst{
        at(static_cast<float>(src.x), pop.centre.x), at(static_cast<float>(src.y), pop.centre.y),
        static_cast<float>(src.w) * pop.scale, static_cast<float>(src.h) * pop.scale};
    list_->copy(layer_, &src, dst, SDL_Color{255, 255, 255, toByte(pop.alpha)});
}

// A clip equal to `screen` means no clipping at all. Any other is widened outwards to whole
// pixels, so that a partly covered pixel at the edge is kept: 10.4 to 20.2 becomes x 10 with a
// width of 11.
void UiRenderer::setClip(const ScreenRect& clip, const ScreenRect& screen) {
    if (clip == screen) {
        list_->clip(nullptr);
        return;
    }
    // The width and height are measured from the floored corner. Rounding them up on their own
    // could lose the last pixel.
    const int x = static_cast<int>(std::floor(clip.x));
    const int y = static_cast<int>(std::floor(clip.y));
    const SDL_Rect r{x, y, static_cast<int>(std::ceil(clip.right())) - x,
                     static_cast<int>(std::ceil(clip.bottom())) - y};
    list_->clip(&r);
}

// Walks the nodes once, parents before their children, with two pieces of running state: a stack
// of looks handed down from ancestors, and at most one open pop-in. Both are closed by depth, so
// the order and the depths in frame.nodes must describe the tree. Drawing goes into the list, and
// later nodes cover earlier ones.
void UiRenderer::draw(const UiFrame& frame, const UiLayout& layout, const UiInteraction& state,
                      double seconds) {
    const float s = frame.scale;
    std::vector<std::pair<int, Look>> inherited;
    std::optional<Pop> pop;
    for (const UiNode& node : frame.nodes) {
        // A node at the pop's depth or above it lies outside the popping subtree, so the layer is
        // shown before that node is drawn. This keeps the pop beneath whatever follows it.
        if (pop && node.depth <= pop->depth) {
            endPop(*pop, frame.screen);
            pop.reset();
        }
        // Pops do not nest: an object popping inside another is drawn at its full size into the
        // outer one's layer, and moves and fades only with it.
        if (!pop) {
            const AnimatorLook::Presence presence = AnimatorLook::presence(*node.object);
            if (presence.popping()) {
                // Room around the rectangle for its shadow.
                const ScreenRect area =
                    node.rect.grown(40.0f * s).intersect(frame.screen).intersect(node.clip);
                // The edges are rounded outwards so that the source rectangle in endPop is exact.
                // An area from 10.3 to 50.2 becomes 10 to 51, a width of 41.
                const ScreenRect whole{std::floor(area.x), std::floor(area.y),
                                       std::ceil(area.right()) - std::floor(area.x),
                                       std::ceil(area.bottom()) - std::floor(area.y)};
                Pop next{node.depth,         whole,          node.clip,
                         node.rect.centre(), presence.scale, presence.alpha};
                // When nothing would show, or the layer cannot be used, the pop stays unset and
                // the object is drawn at full size and strength.
                if (!whole.empty() && beginPop(next, frame.screen))
                    pop = next;
            }
        }
        // Drops the looks of nodes that are not ancestors of this one, leaving its parent's on
        // top. With depths 0, 1, 2, 1, the last node removes the entries for 2 and 1 and inherits
        // from 0.
        while (!inherited.empty() && inherited.back().first >= node.depth)
            inherited.pop_back();
        const Look look = inherited.empty() ? Look{} : inherited.back().second;
        Look forChildren = look;
        const SceneObject& object = *node.object;
        // The drawn rectangle follows the sinking of the buttons above it, while node.rect keeps
        // its laid-out place.
        const ScreenRect rect = node.rect.moved(0.0f, look.sink);
        // A node without area passes its inherited look on unchanged. Its children are still
        // visited and judged by their own rectangles and clips.
        if (node.clip.empty() || rect.empty()) {
            inherited.emplace_back(node.depth, forChildren);
            continue;
        }
        // Nothing of it (shadow included) shows: nothing is sent. A button still passes its
        // look on to its children.
        if (rect.grown(40.0f * s).intersect(node.clip).empty() &&
            object.getComponent<Button>() == nullptr) {
            inherited.emplace_back(node.depth, forChildren);
            continue;
        }
        // Set anew for each drawn node, because the list still holds the clip of the node before
        // it, or none after a pop has begun.
        setClip(node.clip, frame.screen);

        float ownSink = 0.0f;
        bool disabled = look.disabled;
        const Image* image = object.getComponent<Image>();
        const auto* button = object.getComponent<Button>();
        // Tested before the plain button case, since drawButton would paint a face and lip over
        // the whole veil. A veil neither sinks nor greys its children.
        if (button != nullptr && isVeil(image)) {
            // A veil that closes its window when tapped: drawn as the veil it is.
            drawImage(*image, rect, s);
        } else if (button != nullptr) {
            ownSink = drawButton(*button, image, rect, state, s);
            disabled = disabled || !button->acceptsPress();
            // Sinks add up through nested buttons, and a disabled button greys everything beneath
            // it, even buttons that could themselves be pressed.
            forChildren.sink += ownSink;
            forChildren.disabled = disabled;
        } else if (image != nullptr && image->enabled() && image->sprite()) {
            drawImage(*image, rect, s);
        }
        // These parts do not exclude one another: an object may carry several, and they are
        // painted in this order over its image or button, with the label last.
        if (const auto* bar = object.getComponent<Scrollbar>())
            drawFillBar(*bar, rect, s);
        if (const auto* slider = object.getComponent<Slider>())
            drawSlider(*slider, rect, layout, state, s);
        if (const auto* dropdown = object.getComponent<Dropdown>())
            drawDropdown(*dropdown, rect, state, s);
        if (const auto* field = object.getComponent<InputField>())
            drawField(*field, rect, node.clip, state, s, seconds);
        // A label on the button's own object has to move by the button's sink as well as the
        // inherited one. Children get the same total through forChildren.
        if (const auto* label = object.getComponent<TextLabel>())
            if (label->enabled())
                drawLabel(*label, textRoom(frame, node).moved(0.0f, look.sink + ownSink), frame,
                          disabled);
        inherited.emplace_back(node.depth, forChildren);
    }
    // A popping subtree that ends the frame has no later node to close it, so it is closed here.
    // Otherwise the list would be left pointing at the layer.
    if (pop)
        endPop(*pop, frame.screen);
    // The open list may reach outside the clip of the panel holding its dropdown, so it is drawn
    // unclipped and after all the nodes.
    list_->clip(nullptr);
    if (const Dropdown* open = state.openDropdown.get())
        drawDropdownList(*open, frame, layout, state);
}

// The ring is drawn outside the control so that it covers none of it. At scale 1 the outer edge
// lies 7 pixels out, and the dark 4 and the light 3 fill that gap exactly. It ends with the clip
// removed, so whatever is drawn next must set its own.
void UiRenderer::drawFocusRing(const ScreenRect& rect, const ScreenRect& clip,
                               const UiFrame& frame) {
    const float s = frame.scale;
    const ScreenRect outer = rect.grown(7.0f * s);
    const float radius = std::min(18.0f * s, std::min(outer.w, outer.h) * 0.5f);
    const float dark = std::max(2.0f, 4.0f * s);
    const float light = std::max(1.5f, 3.0f * s);
    // The clip is widened by the ring's own reach, or a control touching the edge of its clip
    // would lose that side of the ring.
    setClip(clip.grown(7.0f * s).intersect(frame.screen), frame.screen);
    shapes_->ring(outer, radius, dark, kInk);
    // The light ring starts where the dark one ends, and its radius shrinks by the same amount so
    // the two corners stay parallel.
    shapes_->ring(outer.grown(-dark), std::max(0.0f, radius - dark), light, kWhite);
    list_->clip(nullptr);
}

// Draws a shape or a piece of art, tinted by the image's colour. A fully transparent tint ends it
// at once, before any texture is asked for.
void UiRenderer::drawImage(const Image& image, const ScreenRect& rect, float scale) {
    const std::string& name = image.sprite()->name;
    const SDL_Color tint = fromColour(image.colour());
    if (tint.a == 0)
        return;
    if (isShape(name)) {
        drawShape(std::string_view(name).substr(kShapePrefix.size()), rect, tint, scale);
        return;
    }
    ScreenRect box = rect;
    // Fits the largest box of the art's proportions, width over height, into the rectangle and
    // centres it. For square art in a 200 by 100 rectangle the ratio 2 exceeds 1, so the box is
    // 100 wide and starts 50 in from the left.
    if (image.preserveAspect) {
        const float aspect = art_->aspect(name);
        if (rect.w / rect.h > aspect)
            box = {rect.x + (rect.w - rect.h * aspect) * 0.5f, rect.y, rect.h * aspect, rect.h};
        else
            box = {rect.x, rect.y + (rect.h - rect.w / aspect) * 0.5f, rect.w, rect.w / aspect};
    }
    // The texture is asked for at the size of the fitted box, not of the whole rectangle, to match
    // the size it is shown at.
    SDL_Texture* texture = art_->texture(name, box.w, box.h);
    if (texture == nullptr)
        return;
    const SDL_FRect dst{box.x, box.y, box.w, box.h};
    list_->copy(texture, nullptr, dst, tint, SDL_BLENDMODE_BLEND, DrawList::tagOf(name));
}

// `shape` comes without its "ui:" prefix. Sizes are in design units times the scale, and radii are
// capped at half the shorter side so that small controls do not get corners larger than
// themselves. The tint multiplies each colour, shadows included, so a faded image fades as a
// whole.
void UiRenderer::drawShape(std::string_view shape, const ScreenRect& rect, SDL_Color tint,
                           float s) {
    if (shape == "panel") {
        const float r = std::min(26.0f * s, std::min(rect.w, rect.h) * 0.5f);
        // The face is inset by 3 at the sides and top but by 5 at the bottom (8 less 3), so the
        // edge looks thicker below, like the side of a raised board.
        const ScreenRect face{rect.x + 3.0f * s, rect.y + 3.0f * s, rect.w - 6.0f * s,
                              rect.h - 8.0f * s};
        const SDL_Color faceTop = multiply(lighter(kCream, 0.5f), tint);
        const SDL_Color faceBottom = multiply(kCream, tint);
        const SDL_Color edge = multiply(kCreamEdge, tint);
        // The shadow and the edge show only around the face: what it covers is not drawn.
        const ScreenRect underFace = Shapes::opaquePart(face, r - 3.0f * s, faceTop, faceBottom);
        const ScreenRect underEdge = Shapes::opaquePart(rect, r, edge, edge);
        // The shadow leaves out what the edge covers. When the edge has no opaque part, it leaves
        // out what the face covers instead.
        shapes_->shadow(rect.moved(0.0f, 7.0f * s), r, 22.0f * s, multiply(kShadow, tint),
                        underEdge.empty() ? underFace : underEdge);
        shapes_->roundedRect(rect, r, edge, underFace);
        shapes_->roundedRect(face, r - 3.0f * s, faceTop, faceBottom);
    } else if (shape == "card") {
        const float r = std::min(18.0f * s, std::min(rect.w, rect.h) * 0.5f);
        const SDL_Color top = multiply(kWhite, tint);
        const SDL_Color bottom = multiply(kCream, tint);
        shapes_->shadow(rect.moved(0.0f, 4.0f * s), r, 12.0f * s, multiply(kShadow, tint),
                        Shapes::opaquePart(rect, r, top, bottom));
        shapes_->roundedRect(rect, r, top, bottom);
    } else if (shape == "pill") {
        shapes_->shadow(rect.moved(0.0f, 3.0f * s), rect.h * 0.5f, 10.0f * s,
                        multiply(kShadow, tint));
        shapes_->roundedRect(rect, rect.h * 0.5f, multiply(lighter(kMint, 0.3f), tint),
                             multiply(kMint, tint));
    } else if (shape == "circle") {
        // The circle takes the shorter side and sits in the middle: a 100 by 60 rectangle gives a
        // radius of 30 with 20 free at either side.
        const float r = std::min(rect.w, rect.h) * 0.5f;
        const glm::vec2 c = rect.centre();
        shapes_->shadow({c.x - r, c.y - r + 3.0f * s, 2 * r, 2 * r}, r, 10.0f * s,
                        multiply(kShadow, tint));
        shapes_->roundedRect({c.x - r, c.y - r, 2 * r, 2 * r}, r,
                             multiply(lighter(kMint, 0.3f), tint), multiply(kMint, tint));
    } else if (shape == "dim") {
        // A dark green at full strength: the tint's alpha says how much of the scene behind
        // still shows.
        const SDL_Color dim = multiply(rgba(24, 34, 26, 255), tint);
        shapes_->gradient(rect, dim, dim);
    } else {
        // An unknown shape shows as missing art, so it gets noticed.
        SDL_Texture* texture =
            art_->texture(std::string(kShapePrefix) + std::string(shape), rect.w, rect.h);
        const SDL_FRect dst{rect.x, rect.y, rect.w, rect.h};
        list_->copy(texture, nullptr, dst, DrawList::kWhite, SDL_BLENDMODE_BLEND,
                    DrawList::tagOf(shape));
    }
}

// Draws the button in its present state and returns how far its content must move with the face.
// The result may be negative, since a resting face sits above the middle of the rectangle. The
// caller adds it to the button's own label and to all its children.
float UiRenderer::drawButton(const Button& button, const Image* image, const ScreenRect& rect,
                             const UiInteraction& state, float s) {
    const SceneObject& object = button.object();
    const bool accepts = button.acceptsPress();
    // Held means that the pointer is still over the button: sliding off while holding raises the
    // face again.
    const bool pressed = accepts && state.pressed == &object && state.pressedOver;
    // While any control is held, no button lights up under the pointer.
    const bool hovered = accepts && !pressed && !state.pressed && state.hovered == &object;

    if (const Image* art = artImage(object); art != nullptr && art == image) {
        // Art buttons: the picture itself darkens when held, lightens under the mouse and
        // turns a washed-out grey when the button cannot be pressed.
        SDL_Color tint = fromColour(art->colour());
        if (!accepts)
            tint = withAlpha(mix(tint, kDisabled, 0.7f), 0.8f);
        else if (pressed)
            tint = darker(tint, 0.14f);
        const float sink = pressed ? 3.0f * s : 0.0f;
        const ScreenRect box = rect.moved(0.0f, sink);
        SDL_Texture* texture = art_->texture(art->sprite()->name, box.w, box.h);
        if (texture == nullptr)
            return sink;
        const SDL_FRect dst{box.x, box.y, box.w, box.h};
        const std::uint64_t tag = DrawList::tagOf(art->sprite()->name);
        list_->copy(texture, nullptr, dst, tint, SDL_BLENDMODE_BLEND, tag);
        // The same picture is added over itself in a dim colour, which brightens it by at most 36
        // of 255 and leaves its transparent parts alone. The tint's alpha is kept so that a faded
        // button glows less.
        if (hovered)
            list_->copy(texture, nullptr, dst, SDL_Color{36, 36, 30, tint.a}, SDL_BLENDMODE_ADD,
                        tag);
        return sink;
    }

    // Drawn buttons: a glossy face on a darker lip that the face sinks onto when held.
    SDL_Color base = accentOr(object, kLeaf);
    SDL_Color lip = darker(base, 0.28f);
    // Under the mouse a little lighter, yet not so light that a white caption fades.
    SDL_Color top = lighter(base, hovered ? 0.2f : 0.12f);
    SDL_Color bottom = hovered ? lighter(base, 0.05f) : base;
    if (!accepts) {
        base = top = bottom = kDisabled;
        top = lighter(kDisabled, 0.15f);
        lip = kDisabledDark;
    }
    const float lipHeight = std::max(2.0f, 6.0f * s);
    const float radius = std::min(rect.h * 0.5f, 22.0f * s);
    // A button that cannot be pressed lies flat on its lip, with no shadow and no gloss: its
    // shape tells it apart from a live one, not only its grey.
    const float sink = pressed ? lipHeight * 0.75f : !accepts ? lipHeight : 0.0f;
    const ScreenRect lipRect{rect.x, rect.y + lipHeight, rect.w, rect.h - lipHeight};
    // The face is shorter than the rectangle by the lip's height, so even fully sunk it ends at
    // the rectangle's bottom edge.
    const ScreenRect face{rect.x, rect.y + sink, rect.w, rect.h - lipHeight};
    // What the lip and the face cover of the shadow, and the face of the lip, is not drawn.
    const ScreenRect underFace = Shapes::opaquePart(face, radius, top, bottom);
    const ScreenRect underLip = Shapes::opaquePart(lipRect, radius, lip, lip);
    // A held button gets a closer, smaller and fainter shadow, as if it had come nearer to the
    // panel.
    if (pressed)
        shapes_->shadow(rect.moved(0.0f, 2.0f * s), radius, 6.0f * s, withAlpha(kShadow, 0.7f),
                        underLip);
    else if (accepts)
        shapes_->shadow(rect.moved(0.0f, 5.0f * s), radius, 14.0f * s, kShadow, underLip);
    if (!accepts) {
        // A rim instead of the lip's shade below.
        shapes_->roundedRect(face.grown(std::max(1.0f, 1.5f * s)), radius, lip);
        shapes_->roundedRect(face, radius, top, bottom);
        // Flat on the lip, the face's middle is half a lip below that of the rectangle, so the
        // content moves down by 3 at scale 1.
        return sink - lipHeight * 0.5f;
    }
    shapes_->roundedRect(lipRect, radius, lip, underFace);
    shapes_->roundedRect(face, radius, top, bottom);
    // The highlight keeps clear of the rounded corners by 0.6 of the radius at each side, covers
    // the upper part of the face and fades out downwards.
    const ScreenRect gloss{face.x + radius * 0.6f, face.y + 3.0f * s, face.w - radius * 1.2f,
                           face.h * 0.38f};
    shapes_->roundedRect(gloss, gloss.h * 0.5f, rgba(255, 255, 255, 80), rgba(255, 255, 255, 0));
    // Children are laid out on the whole rectangle; the face is above the lip.
    return sink - lipHeight * 0.5f;
}

// The bar's direction comes from its shape: one at least as wide as it is high fills from the
// left, any other from the bottom up. The trough is drawn only when the object has no art of its
// own, which the fill then lies on.
void UiRenderer::drawFillBar(const Scrollbar& bar, const ScreenRect& rect, float s) {
    const bool horizontal = rect.w >= rect.h;
    const float r = std::min(rect.w, rect.h) * 0.5f;
    if (artImage(bar.object()) == nullptr)
        shapes_->roundedRect(rect, r, rgba(52, 84, 58, 96), rgba(52, 84, 58, 52));
    const SDL_Color fill = fromColour(bar.fillColour);
    const ScreenRect inner = rect.grown(-std::max(1.0f, 3.0f * s));
    const float size = bar.size();
    // Written as a negated test so that a size that is not a number is turned away along with zero
    // and negative ones.
    if (!(size > 0.0f) || inner.empty())
        return;
    const ScreenRect f =
        horizontal ? ScreenRect{inner.x, inner.y, inner.w * size, inner.h}
                   : ScreenRect{inner.x, inner.bottom() - inner.h * size, inner.w, inner.h * size};
    const float fr = std::min(f.w, f.h) * 0.5f;
    shapes_->roundedRect(f, fr, lighter(fill, 0.3f), fill);
    // A short fill is nearly round and has no room for a straight highlight, so only one longer
    // than 1.5 times its height gets it.
    if (horizontal && f.w > f.h * 1.5f)
        shapes_->roundedRect({f.x + fr * 0.6f, f.y + f.h * 0.14f, f.w - fr * 1.2f, f.h * 0.32f},
                             f.h * 0.16f, rgba(255, 255, 255, 90), rgba(255, 255, 255, 20));
}

// The track and handle size come from the layout, so the picture uses the layout's own measures.
// Only colours, shadow and the enlarged handle are decided here.
void UiRenderer::drawSlider(const Slider& slider, const ScreenRect& rect, const UiLayout& layout,
                            const UiInteraction& state, float s) {
    const bool live = slider.enabled();
    const float handle = layout.sliderHandleRadius(rect);
    const ScreenRect track = layout.sliderTrack(rect);
    const float trackHeight = track.h;
    const float cy = rect.y + rect.h * 0.5f;
    shapes_->roundedRect(track, trackHeight * 0.5f, rgba(52, 84, 58, 96), rgba(52, 84, 58, 52));
    // Clamping keeps the handle's middle on the track whatever the slider reports. A value of 0.25
    // on a track 200 wide starting at 100 puts it at 150.
    const float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    const SDL_Color fill = live ? accentOr(slider.object(), kLeaf) : kDisabledDark;
    if (t > 0.0f)
        shapes_->roundedRect({track.x, track.y, track.w * t, track.h}, trackHeight * 0.5f,
                             lighter(fill, 0.3f), fill);
    const float hx = track.x + track.w * t;
    const bool dragged = state.draggedSlider == &slider;
    // The dragged handle grows by a tenth in the drawing only. The layout's radius is unchanged.
    const float r = handle * (dragged ? 1.1f : 1.0f);
    shapes_->shadow({hx - r, cy - r + 3.0f * s, 2 * r, 2 * r}, r, 9.0f * s, kShadow);
    shapes_->roundedRect({hx - r, cy - r, 2 * r, 2 * r}, r, kWhite, kCream);
    shapes_->circle({hx, cy}, r * 0.42f, live ? kCoral : kDisabled);
}

// Draws the closed box with its caption and arrow. The list of options is left to drawDropdownList
// at the end of the frame, so that later nodes cannot cover it.
void UiRenderer::drawDropdown(const Dropdown& dropdown, const ScreenRect& rect,
                              const UiInteraction& state, float s) {
    const bool open = state.openDropdown == &dropdown;
    const float r = std::min(14.0f * s, rect.h * 0.5f);
    shapes_->shadow(rect.moved(0.0f, 3.0f * s), r, 10.0f * s, kShadow);
    shapes_->roundedRect(rect, r, open ? kLeaf : kCreamEdge);
    shapes_->roundedRect(rect.grown(-2.0f * s), r - 2.0f * s, kWhite, kCream);
    // The caption is 0.42 of the box's height, rounded, and at least 8 pixels: a box 40 high gives
    // 16.8, so 17.
    const int px = std::max(8, static_cast<int>(std::lround(rect.h * 0.42f)));
    const auto size = text_->measure(dropdown.captionText(), px, true);
    text(dropdown.captionText(), rect.x + 16.0f * s, rect.y + (rect.h - size.y) * 0.5f, px, kInk,
         true, 0.0f);
    const float cx = rect.right() - 22.0f * s;
    const float cy = rect.y + rect.h * 0.5f;
    const float k = 7.0f * s;
    // The arrow points up while the list is open and down while it is closed.
    if (open)
        shapes_->triangle({cx - k, cy + k * 0.5f}, {cx + k, cy + k * 0.5f}, {cx, cy - k * 0.6f},
                          kLeafDark);
    else
        shapes_->triangle({cx - k, cy - k * 0.5f}, {cx + k, cy - k * 0.5f}, {cx, cy + k * 0.6f},
                          kLeafDark);
}

void UiRenderer::drawDropdownList(const Dropdown& dropdown, const UiFrame& frame,
                                  const UiLayout& layout, const UiInteraction& state) {
    const UiNode* node = frame.find(&dropdown.object());
    // The open dropdown may have no node in this frame. There is then no rectangle to hang the
    // list on, so nothing is drawn.
    if (node == nullptr)
        return;
    const float s = frame.scale;
    const auto list = layout.dropdownList(node->rect, dropdown.options.size());
    const float r = 14.0f * s;
    shapes_->shadow(list.panel.moved(0.0f, 6.0f * s), r, 18.0f * s, kShadow);
    shapes_->roundedRect(list.panel, r, kWhite, kCream);
    // Rows and options are matched by index, so the layout must give no more rows than the option
    // count it was passed.
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        const ScreenRect& row = list.rows[i];
        const bool chosen = static_cast<int>(i) == dropdown.value();
        const bool under = static_cast<int>(i) == state.dropdownRow;
        // The row under the pointer takes the lighter pair of colours even when it is also the
        // chosen one. The choice then still shows in its darker text.
        if (chosen || under)
            shapes_->roundedRect(row, 10.0f * s, under ? lighter(kMint, 0.2f) : kMint,
                                 under ? kMint : kMintDeep);
        // The smaller of the row and the closed box sets the text size, so tall rows do not make
        // options larger than the caption.
        const int px =
            std::max(8, static_cast<int>(std::lround(std::min(row.h, node->rect.h) * 0.42f)));
        const auto size = text_->measure(dropdown.options[i], px, true);
        text(dropdown.options[i], row.x + 14.0f * s, row.y + (row.h - size.y) * 0.5f, px,
             chosen ? kLeafDark : kInk, true, 0.0f);
    }
}

// The border, face, text and caret of one entry field. The clip is narrowed for the text and put
// back at the end, because draw may still paint a label on the same object under the node's clip.
void UiRenderer::drawField(const InputField& field, const ScreenRect& rect, const ScreenRect& clip,
                           const UiInteraction& state, float s, double seconds) {
    const bool focused = state.focusedField == &field;
    const float r = std::min(12.0f * s, rect.h * 0.5f);
    shapes_->roundedRect(rect, r, focused ? kLeaf : kCreamEdge);
    const ScreenRect face = rect.grown(-(focused ? 3.0f : 2.0f) * s);
    shapes_->roundedRect(face, r - 2.0f * s, rgba(250, 250, 246), kWhite);
    const int px = std::max(8, static_cast<int>(std::lround(rect.h * 0.45f)));
    const float pad = 14.0f * s;
    const ScreenRect inner{face.x + pad, face.y, std::max(0.0f, face.w - 2.0f * pad), face.h};
    const auto size = text_->measure(field.text(), px, true);
    // A long entry shows its end, where the player is typing.
    float x = inner.x;
    // The text is shifted left until its end meets the right edge. An entry 300 wide in a room
    // from 50 to 250 starts at -50, and the clip hides the part that sticks out on the left.
    if (static_cast<float>(size.x) > inner.w)
        x = inner.right() - static_cast<float>(size.x);
    const float y = rect.y + (rect.h - static_cast<float>(size.y)) * 0.5f;
    // The rectangle of -1s stands in for the screen and matches no real clip, so setClip sets the
    // clip given instead of dropping it. The 2 units of slack leave room for the caret just past
    // the text.
    setClip(clip.intersect(inner.grown(2.0f * s)), ScreenRect{-1, -1, -1, -1});
    text(field.text(), x, y, px, kInk, true, 0.0f);
    // The caret shows for the first 0.6 of each second: at 12.3 it is drawn, at 12.7 it is not.
    if (focused && std::fmod(seconds, 1.0) < 0.6) {
        const float h = static_cast<float>(px) * 1.1f;
        shapes_->roundedRect({x + static_cast<float>(size.x) + 2.0f * s,
                              rect.y + (rect.h - h) * 0.5f, std::max(2.0f, 2.5f * s), h},
                             1.0f * s, kLeafDark);
    }
    setClip(clip, ScreenRect{-1, -1, -1, -1});
}

// Finds how much width a label may use when another node's text shares its line. The neighbour's
// text is laid out with that node's own size, so the space it really takes is known, not just the
// space it was offered.
ScreenRect UiRenderer::textRoom(const UiFrame& frame, const UiNode& node) {
    ScreenRect room = node.text;
    // A negative index means there is no neighbour. Any other is a position in frame.nodes.
    if (node.textBeside < 0)
        return room;
    const UiNode& other = frame.nodes[static_cast<std::size_t>(node.textBeside)];
    const auto* label = other.object->getComponent<TextLabel>();
    if (label == nullptr || label->text().empty())
        return room;
    const auto block = text_->labelLayout(label->text(), label->fontSize, frame.scale, other.text.w,
                                          other.text.h, frame.textScale, frame.minTextPixels);
    // The neighbour's text is taken to end at its right edge, with a gap of half its text size
    // before it. For a right edge of 300, a width of 80 and text of 20 pixels, this room must end
    // at 210.
    const float start = other.text.right() - static_cast<float>(block.width) -
                        static_cast<float>(block.pixels) * 0.5f;
    // The room is only ever shortened, and stops at zero width when the neighbour's text begins
    // left of it.
    room.w = std::max(0.0f, std::min(room.right(), start) - room.x);
    return room;
}

// Lays the text out in its room, centres the block vertically, and places each line by the label's
// alignment. Alignment uses each line's own width, so centred lines of different lengths are
// centred one by one.
void UiRenderer::drawLabel(const TextLabel& label, const ScreenRect& rect, const UiFrame& frame,
                           bool disabled) {
    if (label.text().empty())
        return;
    const bool bold = TextRenderer::labelBold(label.fontSize);
    const auto block = text_->labelLayout(label.text(), label.fontSize, frame.scale, rect.w, rect.h,
                                          frame.textScale, frame.minTextPixels);
    SDL_Color colour = fromColour(label.colour);
    // The grey replaces the label's colour but keeps its alpha, so a label that was fading goes on
    // fading.
    if (disabled)
        colour = withAlpha(kDisabledInk, colour.a / 255.0f);
    const bool light = lightness(colour) > 0.6f;
    // Only light text gets a shadow, to stand out on pale ground. It falls 0.07 of the text size,
    // and at least one pixel: text of 30 pixels gives 2.1, text of 10 gives 1.
    const float shadow = light ? std::max(1.0f, static_cast<float>(block.pixels) * 0.07f) : 0.0f;
    float y = rect.y + (rect.h - static_cast<float>(block.height())) * 0.5f;
    for (const auto& line : block.lines) {
        float x = rect.x;
        if (label.align == TextLabel::Align::Center)
            x = rect.x + (rect.w - static_cast<float>(line.width)) * 0.5f;
        else if (label.align == TextLabel::Align::Right)
            x = rect.right() - static_cast<float>(line.width);
        text(line.text, x, y, block.pixels, colour, bold, shadow);
        y += static_cast<float>(block.lineHeight);
    }
}

// Records one line of text, with its shadow first so that the letters lie on top. The colour goes
// into the rendering itself, which is why both copies use plain white and why the colour is part
// of each tag.
void UiRenderer::text(std::string_view line, float x, float y, int pixels, SDL_Color colour,
                      bool bold, float shadow) {
    if (line.empty())
        return;
    if (shadow > 0.0f) {
        // The shadow has 0.32 of the text's own alpha, so both fade together.
        const SDL_Color shade = withAlpha(kInk, 0.32f * colour.a / 255.0f);
        const auto under = text_->render(line, pixels, shade, bold);
        if (under.texture != nullptr) {
            const SDL_FRect d{std::round(x), std::round(y + shadow),
                              static_cast<float>(under.width), static_cast<float>(under.height)};
            list_->copy(under.texture, nullptr, d, DrawList::kWhite, SDL_BLENDMODE_BLEND,
                        DrawList::textTag(line, pixels, bold, shade));
        }
    }
    const auto face = text_->render(line, pixels, colour, bold);
    if (face.texture == nullptr)
        return;
    // Whole pixels keep the glyphs as crisp as they were rendered.
    const SDL_FRect d{std::round(x), std::round(y), static_cast<float>(face.width),
                      static_cast<float>(face.height)};
    list_->copy(face.texture, nullptr, d, DrawList::kWhite, SDL_BLENDMODE_BLEND,
                DrawList::textTag(line, pixels, bold, colour));
}

} // namespace greenrow
