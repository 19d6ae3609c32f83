// SceneView: everything that shows a scene on an SDL renderer and feeds it input, in one
// piece for the app: the art and text caches, the world and interface renderers, and the
// input router with the interaction state they share.
#pragma once

#include "platform/sdl/InputRouter.hpp"
#include "platform/sdl/ScreenRect.hpp"
#include "platform/sdl/Shapes.hpp"
#include "platform/sdl/SvgArt.hpp"
#include "platform/sdl/TextRenderer.hpp"
#include "platform/sdl/UiInteraction.hpp"
#include "platform/sdl/UiRenderer.hpp"
#include "platform/sdl/WorldRenderer.hpp"

#include <SDL.h>
#include <filesystem>
#include <glm/glm.hpp>
#include <string_view>

namespace greenrow {

class Log;
class Scene;

class SceneView {
public:
    // `rasters`: rasterised art kept between runs (none when null); it outlives this.
    SceneView(SDL_Renderer* renderer, const std::filesystem::path& artDirectory, Log* log,
              RasterCache* rasters = nullptr);

    // The engine input the game reads its keys from (Game::Platform::input).
    InputRouter& input() { return router_; }
    // Pointer, key, text and focus events; others are ignored.
    void handleEvent(const SDL_Event& event, Scene& scene);
    // The whole frame, world then interface, left unpresented.
    void draw(Scene& scene);
    // A line of warning from the app itself (saving is failing), over everything at the
    // bottom of the screen, for as long as the app draws it.
    void drawNotice(std::string_view text);
    // After the game ran its frame: keys let go since the last one stop reading held.
    void endFrame() { router_.endFrame(); }

    // The renderer's output size in pixels, and the window's in points.
    glm::vec2 screenPixels() const;
    glm::vec2 windowPoints() const;

    // The scene keeps a shape between these (width over height); an output of any other
    // shape shows it letterboxed rather than cut.
    static constexpr float kNarrowestAspect = 4.0f / 3.0f;
    static constexpr float kWidestAspect = 21.0f / 9.0f;
    // Where the scene lies in an output of `pixels`: all of it, or the largest area of an
    // allowed shape centred in it, in whole pixels. Drawing goes into it and pointer
    // positions are taken relative to it.
    static ScreenRect sceneArea(glm::vec2 pixels);
    // `event` with its pointer position made relative to `area` of an output of `pixels`
    // seen as `points` (mouse positions come in window points, fingers in fractions).
    static SDL_Event toSceneArea(const SDL_Event& event, const ScreenRect& area, glm::vec2 pixels,
                                 glm::vec2 points);

    SvgArt& art() { return art_; }
    TextRenderer& text() { return text_; }
    const WorldRenderer& world() const { return world_; }
    const UiInteraction& interaction() const { return state_; }

private:
    SDL_Renderer* renderer_;
    Shapes shapes_;
    SvgArt art_;
    TextRenderer text_;
    WorldRenderer world_;
    UiRenderer ui_;
    UiInteraction state_;
    InputRouter router_;
};

} // namespace greenrow
