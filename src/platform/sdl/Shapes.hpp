// Shapes: the interface's drawing primitives, recorded into a draw list: rounded rectangles
// with vertical gradients and smooth edges, soft shadows, circles and triangles. Edges get
// a one-pixel fade ring, since the renderer itself draws geometry without anti-aliasing.
// A wide shape is drawn from a small cached texture (its two ends and one column of its
// middle, stretched across), which SDL copies far faster than it fills triangles; a part
// that the caller will cover with something opaque is not drawn at all. Narrow shapes
// are triangle fans.
#pragma once

#include "platform/sdl/DrawList.hpp"
#include "platform/sdl/ScreenRect.hpp"

#include <SDL.h>
#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <vector>

namespace greenrow {

// A `size` x `size` RGBA texture made pixel by pixel (soft dots, placeholders); null when
// the renderer cannot make it.
SDL_Texture* makePixelTexture(SDL_Renderer* renderer, int size,
                              const std::function<SDL_Color(int x, int y)>& pixel);

class Shapes {
public:
    Shapes(SDL_Renderer* renderer, DrawList& list);
    ~Shapes();
    Shapes(const Shapes&) = delete;
    Shapes& operator=(const Shapes&) = delete;

    // Called before each frame is recorded: textures of shapes not drawn for a while go.
    void beginFrame();
    std::size_t cachedTextures() const { return cache_.size(); }

    // `radius` is clamped to half the shorter side; top and bottom give a vertical gradient.
    // `covered`: a part of the screen the caller paints opaque afterwards (see opaquePart),
    // which need not be drawn; empty for none.
    void roundedRect(const ScreenRect& rect, float radius, SDL_Color top, SDL_Color bottom,
                     const ScreenRect& covered = {});
    void roundedRect(const ScreenRect& rect, float radius, SDL_Color colour,
                     const ScreenRect& covered = {}) {
        roundedRect(rect, radius, colour, colour, covered);
    }
    // A shadow fading out over `blur` pixels around the rectangle's edge.
    void shadow(const ScreenRect& rect, float radius, float blur, SDL_Color colour,
                const ScreenRect& covered = {});
    // Where roundedRect(rect, radius, top, bottom) paints every pixel opaque (empty when
    // its colours are not opaque): what it covers for the shapes drawn before it.
    static ScreenRect opaquePart(const ScreenRect& rect, float radius, SDL_Color top,
                                 SDL_Color bottom);
    void circle(glm::vec2 centre, float radius, SDL_Color colour);
    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, SDL_Color colour);
    // An outline `width` pixels thick inside the edge of the rounded rectangle, its edges
    // faded over a pixel as the filled shapes' are.
    void ring(const ScreenRect& rect, float radius, float width, SDL_Color colour);
    // A plain rectangle with a vertical gradient (backgrounds).
    void gradient(const ScreenRect& rect, SDL_Color top, SDL_Color bottom);

private:
    // The outline of `rect` with corner `radius`, pushed outwards by `grow` (inwards when
    // negative), as `segments` points per corner, clockwise from the top-left corner.
    static void outline(const ScreenRect& rect, float radius, float grow, int segments,
                        std::vector<glm::vec2>& out);
    // Fills the outline `inner` in `colourAt(y)`, fading to nothing at `outer`.
    template <class ColourAt>
    void fan(const std::vector<glm::vec2>& inner, const std::vector<glm::vec2>& outer,
             glm::vec2 centre, ColourAt colourAt);

    // Draws a shape whose colour at height y runs from `top` at `y0` to `bottom` at y0 + h,
    // fully opaque (as far as its colour goes) over the rounded rectangle `core` and fading
    // out over `ramp` pixels beyond it, from a cached texture; false when too narrow.
    bool sliced(const ScreenRect& core, float coreRadius, float ramp, SDL_Color top,
                SDL_Color bottom, float y0, float h, const ScreenRect& covered);

    struct Cached {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
    };
    using Key = std::array<std::int32_t, 13>;

    SDL_Renderer* renderer_;
    DrawList* list_;
    std::map<Key, Cached> cache_;
    std::uint64_t frame_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::vector<glm::vec2> inner_;
    std::vector<glm::vec2> outer_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace greenrow
