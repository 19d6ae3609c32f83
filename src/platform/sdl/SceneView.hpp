// SceneView: everything that shows a scene on an SDL renderer and feeds it input, in one
// piece for the app: the art and text caches, the world and interface renderers, and the
// input router with the interaction state they share. A frame is recorded as a draw list
// first; the window plays it back only when it differs from the frame on the screen.
#pragma once

#include "platform/sdl/DrawList.hpp"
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
#include <optional>
#include <string_view>

namespace greenrow {

class Log;
class Scene;
class SceneObject;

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
    // Records the frame, with `notice` (a line of warning from the app itself, such as
    // saving failing) over everything at the bottom of the screen when not empty, and draws
    // it only when it differs from the last frame drawn here: true when it was drawn and
    // should be presented. Within `tolerance` pixels a moved vertex counts as unmoved.
    bool drawIfChanged(Scene& scene, std::string_view notice = {}, float tolerance = 0.0f);
    // Whether the screen still holds the last frame drawn when the next is drawn (the
    // software renderer's window does; OpenGL's back buffer does not): then only the part
    // of the screen that changed is drawn again.
    void setScreenKept(bool kept) { screenKept_ = kept; }
    // The screen lost what was drawn (shown again, resized, a device reset): the next
    // drawIfChanged draws.
    void invalidate() { shownValid_ = false; }
    // The last recorded frame.
    const DrawList& frameList() const { return frame_; }
    // After the game ran its frame: keys let go since the last one stop reading held.
    void endFrame() { router_.endFrame(); }

    // The renderer's output size in pixels, and the window's in points.
    glm::vec2 screenPixels() const;
    glm::vec2 windowPoints() const;
    // Screen pixels per window point (the device's pixel ratio), for the layout's floors.
    float pixelsPerPoint() const;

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

    // Where a press on `object` lands as the scene is laid out now: the middle of its hit
    // area within its clip, as a fraction of the output (the unit fingers come in, so the
    // device's pixel ratio drops out). Nothing when it is not laid out, clipped away or
    // beneath an overlay, out of the player's reach. A world object a tap selects has the
    // middle of its pictures, while a tap there reaches it.
    std::optional<glm::vec2> pressPoint(const Scene& scene, const SceneObject& object) const;
    // Where `object` is seen within the player's reach, in fractions of the output (x, y,
    // width, height); nothing as for pressPoint.
    std::optional<ScreenRect> seenRect(const Scene& scene, const SceneObject& object) const;

    SvgArt& art() { return art_; }
    TextRenderer& text() { return text_; }
    const WorldRenderer& world() const { return world_; }
    const UiInteraction& interaction() const { return state_; }

private:
    // Lays out the scene and records its frame (and notice) into frame_.
    void record(Scene& scene, std::string_view notice);
    void recordNotice(std::string_view text);
    // Draws the recorded frame (only `area` of it when not null) into the scene's area; a
    // frame of too many textures is recorded again straight to the renderer instead.
    void show(Scene& scene, std::string_view notice, const SDL_Rect* area);
    // Points the renderer's viewport at the scene's area of the output: true when that is
    // not all of it (then drawBars() fills the rest after the frame).
    bool intoSceneArea();
    void drawBars();
    // The size of the scene's area in pixels: the output's, or its letterboxed part.
    glm::vec2 sceneSize() const;

    SDL_Renderer* renderer_;
    DrawList frame_;
    DrawList shown_;
    bool shownValid_ = false;
    bool screenKept_ = false;
    Shapes shapes_;
    SvgArt art_;
    TextRenderer text_;
    WorldRenderer world_;
    UiRenderer ui_;
    UiInteraction state_;
    InputRouter router_;
};

} // namespace greenrow
