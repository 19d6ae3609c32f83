// SceneView: one frame's layout shared by drawing and input.
#include "platform/sdl/SceneView.hpp"

#include "engine/Scene.hpp"
#include "engine/ui/ScrollList.hpp"
#include "engine/ui/UiRect.hpp"
#include "platform/sdl/UiLayout.hpp"

#include <algorithm>
#include <cmath>

namespace greenrow {

SceneView::SceneView(SDL_Renderer* renderer, const std::filesystem::path& artDirectory, Log* log)
    : renderer_(renderer), shapes_(renderer, frame_), art_(renderer, artDirectory, log),
      text_(renderer, log), world_(renderer, frame_, art_, text_, shapes_),
      ui_(renderer, frame_, art_, text_, shapes_), router_(state_) {}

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
    if (w <= 0 || h <= 0)
        return screenPixels();
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SceneView::handleEvent(const SDL_Event& event, Scene& scene) {
    router_.handle(event, scene, screenPixels(), windowPoints());
}

namespace {

// A frame drawing more textures than this may have pushed one of its own out of the art or
// text cache before being played back, so it is drawn as it is recorded instead.
constexpr std::size_t kSafeTextureUses = std::min(SvgArt::kMaxTextures, TextRenderer::kMaxTextures);

} // namespace

void SceneView::draw(Scene& scene) {
    record(scene, {});
    if (frame_.textureUses() >= kSafeTextureUses) {
        frame_.setImmediate(renderer_);
        record(scene, {});
        frame_.setImmediate(nullptr);
    } else {
        frame_.replay(renderer_);
    }
    // What is on the screen now is no longer the frame shown.
    shownValid_ = false;
}

bool SceneView::drawIfChanged(Scene& scene, std::string_view notice, float tolerance) {
    record(scene, notice);
    if (shownValid_ && frame_.sameAs(shown_, tolerance))
        return false;
    // What differs at all is drawn again, so the screen then shows this frame exactly.
    const DrawList::Difference difference =
        shownValid_ ? frame_.compare(shown_) : DrawList::Difference{false, true, {}};
    if (frame_.textureUses() >= kSafeTextureUses) {
        frame_.setImmediate(renderer_);
        record(scene, notice);
        frame_.setImmediate(nullptr);
    } else if (screenKept_ && !difference.whole && !frame_.drawsToTextures()) {
        frame_.replay(renderer_, &difference.area);
    } else {
        frame_.replay(renderer_);
    }
    std::swap(frame_, shown_);
    shownValid_ = true;
    return true;
}

void SceneView::record(Scene& scene, std::string_view notice) {
    frame_.clear();
    shapes_.beginFrame();
    const glm::vec2 screen = screenPixels();
    const UiLayout layout(screen.x, screen.y);
    const UiFrame frame = layout.layout(scene);
    // Content that shrank leaves its list scrolled no further than its end.
    for (const auto& [list, limit] : frame.scrollLimits)
        list->scroll = std::isfinite(list->scroll) ? std::clamp(list->scroll, 0.0f, limit) : 0.0f;
    router_.refresh(frame);
    frame_.clip(nullptr);
    world_.draw(scene, screen);
    ui_.draw(frame, layout, state_, static_cast<double>(SDL_GetTicks64()) / 1000.0);
    if (!notice.empty())
        recordNotice(notice);
}

void SceneView::recordNotice(std::string_view text) {
    const glm::vec2 screen = screenPixels();
    const float scale =
        std::min(screen.x / UiRect::kReferenceWidth, screen.y / UiRect::kReferenceHeight);
    const int pixels = std::max(10, static_cast<int>(std::lround(20.0f * scale)));
    const TextRenderer::Rendered line = text_.render(text, pixels, SDL_Color{255, 255, 255, 255});
    if (line.texture == nullptr)
        return;
    const float padX = 18.0f * scale;
    const float padY = 8.0f * scale;
    const float w = static_cast<float>(line.width) + 2.0f * padX;
    const float h = static_cast<float>(line.height) + 2.0f * padY;
    const ScreenRect pill{(screen.x - w) * 0.5f, screen.y - h - 12.0f * scale, w, h};
    frame_.clip(nullptr);
    shapes_.roundedRect(pill, h * 0.5f, SDL_Color{190, 62, 54, 235});
    const SDL_FRect at{pill.x + padX, pill.y + padY, static_cast<float>(line.width),
                       static_cast<float>(line.height)};
    frame_.copy(line.texture, nullptr, at, DrawList::kWhite, SDL_BLENDMODE_BLEND,
                DrawList::textTag(text, pixels, false, SDL_Color{255, 255, 255, 255}));
}

} // namespace greenrow
