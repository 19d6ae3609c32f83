// SceneView: one frame's layout shared by drawing and input.
#include "platform/sdl/SceneView.hpp"

#include "engine/Scene.hpp"
#include "engine/ui/ScrollList.hpp"
#include "engine/ui/UiRect.hpp"
#include "platform/sdl/KeyFocus.hpp"
#include "platform/sdl/UiLayout.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace greenrow {

// Members are built in the order the class declares them, so frame_, shapes_, art_ and text_ exist
// before world_ and ui_ are given them, and state_ before router_. Reordering the fields would
// hand over objects not yet constructed.
SceneView::SceneView(SDL_Renderer* renderer, const std::filesystem::path& artDirectory, Log* log,
                     RasterCache* rasters)
    : renderer_(renderer), shapes_(renderer, frame_), art_(renderer, artDirectory, log, rasters),
      text_(renderer, log), world_(renderer, frame_, art_, text_, shapes_),
      ui_(renderer, frame_, art_, text_, shapes_), router_(state_) {}

// Each side is at least 1, so callers can divide by the size even when the output is empty.
glm::vec2 SceneView::screenPixels() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h))};
}

glm::vec2 SceneView::windowPoints() const {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    int w = 0;
    int h = 0;
    if (window != nullptr)
        SDL_GetWindowSize(window, &w, &h);
    // Without a usable window size one point counts as one pixel.
    if (w <= 0 || h <= 0)
        return screenPixels();
    return {static_cast<float>(w), static_cast<float>(h)};
}

float SceneView::pixelsPerPoint() const {
    const glm::vec2 points = windowPoints();
    return points.y > 0.0f ? screenPixels().y / points.y : 1.0f;
}

ScreenRect SceneView::sceneArea(glm::vec2 pixels) {
    const float w = std::max(1.0f, pixels.x);
    const float h = std::max(1.0f, pixels.y);
    // The ratio is clamped, then each side is the smaller of the output's and what the other side
    // allows. For 1000 x 1000 the ratio 1 becomes 4/3, giving 1000 x 750 at y 125; 2560 x 1080 is
    // too wide and gives 2520 x 1080 at x 20. A shape already allowed comes back whole, which
    // callers detect by comparing sizes.
    const float aspect = std::clamp(w / h, kNarrowestAspect, kWidestAspect);
    const float areaW = std::min(w, std::round(h * aspect));
    const float areaH = std::min(h, std::round(w / aspect));
    return {std::floor((w - areaW) * 0.5f), std::floor((h - areaH) * 0.5f), areaW, areaH};
}

SDL_Event SceneView::toSceneArea(const SDL_Event& event, const ScreenRect& area, glm::vec2 pixels,
                                 glm::vec2 points) {
    SDL_Event e = event;
    const glm::vec2 perPoint{points.x > 0.0f ? pixels.x / points.x : 1.0f,
                             points.y > 0.0f ? pixels.y / points.y : 1.0f};
    // The area is in pixels but mouse positions are in points: at 2 pixels per point an area
    // starting at x 100 shifts the mouse by 50.
    const auto shiftX = static_cast<Sint32>(std::lround(area.x / perPoint.x));
    const auto shiftY = static_cast<Sint32>(std::lround(area.y / perPoint.y));
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        e.button.x -= shiftX;
        e.button.y -= shiftY;
        break;
    case SDL_MOUSEMOTION:
        e.motion.x -= shiftX;
        e.motion.y -= shiftY;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // The fraction of the output becomes pixels, then a fraction of the area. With an area 750
        // high at y 125 in a 1000 high output, 0.5 stays 0.5, while 0 becomes about -0.17: a touch
        // on a bar falls outside 0..1.
        e.tfinger.x = (e.tfinger.x * pixels.x - area.x) / std::max(1.0f, area.w);
        e.tfinger.y = (e.tfinger.y * pixels.y - area.y) / std::max(1.0f, area.h);
        break;
    default:
        break;
    }
    return e;
}

void SceneView::handleEvent(const SDL_Event& event, Scene& scene) {
    const glm::vec2 pixels = screenPixels();
    const glm::vec2 points = windowPoints();
    const ScreenRect area = sceneArea(pixels);
    if (area.w >= pixels.x && area.h >= pixels.y) {
        router_.handle(event, scene, pixels, points);
        return;
    }
    // Scaling the points by the same share as the pixels keeps the pixels-per-point ratio the
    // router sees unchanged.
    const glm::vec2 areaPoints{area.w * points.x / pixels.x, area.h * points.y / pixels.y};
    router_.handle(toSceneArea(event, area, pixels, points), scene, {area.w, area.h}, areaPoints);
}

namespace {

// Where a laid-out node is within reach: what is seen of it, or when nothing is (a control
// smaller than a finger at the screen's edge), its hit area; in the scene area's pixels.
std::optional<ScreenRect> reachOf(const Scene& scene, const UiFrame& frame,
                                  const SceneObject& object) {
    const UiNode* node = frame.find(&object);
    if (node == nullptr) {
        // A thing in the world a tap selects (a customer's bubble, a stand): what the focus
        // ring goes round, when a tap can reach it.
        for (const FocusStop& stop : KeyFocus::stops(scene, frame))
            if (stop.world != nullptr && stop.object == &object)
                return stop.rect;
        return std::nullopt;
    }
    if (frame.beneathOverlay(&object))
        return std::nullopt;
    const ScreenRect reach = node->hit.intersect(node->clip);
    if (reach.empty())
        return std::nullopt;
    // Where it is seen, when it is: a grown hit area cut by the screen's edge is off centre.
    const ScreenRect seen = node->rect.intersect(node->clip);
    return seen.empty() ? reach : seen;
}

} // namespace

std::optional<ScreenRect> SceneView::seenRect(const Scene& scene, const SceneObject& object) const {
    const glm::vec2 pixels = glm::max(screenPixels(), glm::vec2(1.0f));
    const ScreenRect area = sceneArea(pixels);
    // Laid out as drawing and pointers see it: in the scene's area, offset into the output.
    const auto r =
        reachOf(scene, UiLayout(area.w, area.h, pixelsPerPoint()).layout(scene), object);
    if (!r)
        return std::nullopt;
    return ScreenRect{(r->x + area.x) / pixels.x, (r->y + area.y) / pixels.y, r->w / pixels.x,
                      r->h / pixels.y};
}

std::optional<glm::vec2> SceneView::pressPoint(const Scene& scene,
                                               const SceneObject& object) const {
    const auto r = seenRect(scene, object);
    if (!r)
        return std::nullopt;
    return r->centre();
}

namespace {

// A frame drawing more textures than this may have pushed one of its own out of the art or
// text cache before being played back, so it is drawn as it is recorded instead.
constexpr std::size_t kSafeTextureUses = std::min(SvgArt::kMaxTextures, TextRenderer::kMaxTextures);

} // namespace

void SceneView::draw(Scene& scene) {
    record(scene, {});
    show(scene, {}, nullptr);
    // What is on the screen now is no longer the frame shown.
    shownValid_ = false;
}

bool SceneView::drawIfChanged(Scene& scene, std::string_view notice, float tolerance) {
    record(scene, notice);
    // The comparison is with the last frame drawn, not the last recorded: shown_ stays as it is on
    // a skipped frame, so slow movement adds up until it passes the tolerance.
    if (shownValid_ && frame_.sameAs(shown_, tolerance))
        return false;
    // What differs at all is drawn again, so the screen then shows this frame exactly.
    const DrawList::Difference difference =
        shownValid_ ? frame_.compare(shown_) : DrawList::Difference{false, true, {}};
    // Drawing only a part relies on the rest of the screen still holding the shown frame.
    const bool part = screenKept_ && !difference.whole && !frame_.drawsToTextures();
    show(scene, notice, part ? &difference.area : nullptr);
    // Swapped only after show(), which plays back frame_. The older list left in frame_ is cleared
    // by the next record().
    std::swap(frame_, shown_);
    shownValid_ = true;
    return true;
}

void SceneView::show(Scene& scene, std::string_view notice, const SDL_Rect* area) {
    const bool boxed = intoSceneArea();
    if (frame_.textureUses() >= kSafeTextureUses) {
        frame_.setImmediate(renderer_);
        // Recording again repeats the whole of record(), layout and router refresh included, and
        // `area` plays no part. Immediate mode must end afterwards so that the next frame is
        // recorded as a list again.
        record(scene, notice);
        frame_.setImmediate(nullptr);
    } else {
        frame_.replay(renderer_, area);
    }
    if (boxed)
        drawBars();
}

bool SceneView::intoSceneArea() {
    const glm::vec2 output = screenPixels();
    const ScreenRect area = sceneArea(output);
    if (area.w >= output.x && area.h >= output.y) {
        SDL_RenderSetViewport(renderer_, nullptr);
        return false;
    }
    const SDL_Rect viewport{static_cast<int>(area.x), static_cast<int>(area.y),
                            static_cast<int>(area.w), static_cast<int>(area.h)};
    SDL_RenderSetViewport(renderer_, &viewport);
    return true;
}

void SceneView::drawBars() {
    // The bars, over whatever the scene's clearing left there.
    const glm::vec2 output = screenPixels();
    const ScreenRect area = sceneArea(output);
    // SDL offsets and clips drawing by the viewport, and the bars lie outside the scene's, so both
    // limits are lifted first.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 24, 32, 26, 255);
    const SDL_FRect bars[] = {
        {0.0f, 0.0f, output.x, area.y},
        {0.0f, area.bottom(), output.x, output.y - area.bottom()},
        {0.0f, area.y, area.x, area.h},
        {area.right(), area.y, output.x - area.right(), area.h},
    };
    // Bars of no size are skipped: a 1000 x 1000 output gets one above and one below, each 125
    // high, and none at the sides.
    for (const SDL_FRect& bar : bars)
        if (bar.w > 0.0f && bar.h > 0.0f)
            SDL_RenderFillRectF(renderer_, &bar);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

glm::vec2 SceneView::sceneSize() const {
    const ScreenRect area = sceneArea(screenPixels());
    return {area.w, area.h};
}

void SceneView::record(Scene& scene, std::string_view notice) {
    frame_.clear();
    shapes_.beginFrame();
    art_.beginFrame();
    const glm::vec2 screen = sceneSize();
    const UiLayout layout(screen.x, screen.y, pixelsPerPoint());
    const UiFrame frame = layout.layout(scene);
    // Content that shrank leaves its list scrolled no further than its end.
    for (const auto& [list, limit] : frame.scrollLimits)
        list->scroll = std::isfinite(list->scroll) ? std::clamp(list->scroll, 0.0f, limit) : 0.0f;
    router_.refresh(frame, &scene);
    frame_.clip(nullptr);
    world_.draw(scene, screen);
    ui_.draw(frame, layout, state_, static_cast<double>(SDL_GetTicks64()) / 1000.0);
    if (const auto& ring = router_.focusRing())
        ui_.drawFocusRing(ring->rect, ring->clip, frame);
    if (!notice.empty())
        recordNotice(notice);
}

void SceneView::recordNotice(std::string_view text) {
    const glm::vec2 screen = sceneSize();
    const float scale =
        std::min(screen.x / UiRect::kReferenceWidth, screen.y / UiRect::kReferenceHeight);
    const int pixels = std::max(10, static_cast<int>(std::lround(20.0f * scale)));
    // One pill for the whole notice, a line of it per '\n'.
    std::vector<std::pair<std::string_view, TextRenderer::Rendered>> lines;
    float widest = 0.0f;
    float tall = 0.0f;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        start = end + 1;
        TextRenderer::Rendered line = text_.render(part, pixels, SDL_Color{255, 255, 255, 255});
        if (line.texture == nullptr)
            continue;
        widest = std::max(widest, static_cast<float>(line.width));
        tall += static_cast<float>(line.height);
        lines.emplace_back(part, line);
    }
    if (lines.empty())
        return;
    const float padX = 18.0f * scale;
    const float padY = 8.0f * scale;
    const float w = widest + 2.0f * padX;
    const float h = tall + 2.0f * padY;
    const ScreenRect pill{(screen.x - w) * 0.5f, screen.y - h - 12.0f * scale, w, h};
    frame_.clip(nullptr);
    const float lineHeight = tall / static_cast<float>(lines.size());
    shapes_.roundedRect(pill, std::min(h, 2.0f * padY + lineHeight) * 0.5f,
                        SDL_Color{190, 62, 54, 235});
    float y = pill.y + padY;
    for (const auto& [part, line] : lines) {
        const SDL_FRect at{(screen.x - static_cast<float>(line.width)) * 0.5f, y,
                           static_cast<float>(line.width), static_cast<float>(line.height)};
        frame_.copy(line.texture, nullptr, at, DrawList::kWhite, SDL_BLENDMODE_BLEND,
                    DrawList::textTag(part, pixels, false, SDL_Color{255, 255, 255, 255}));
        y += static_cast<float>(line.height);
    }
}

} // namespace greenrow
