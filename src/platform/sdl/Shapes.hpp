// Shapes: the interface's drawing primitives on an SDL renderer: rounded rectangles with
// vertical gradients and smooth edges, soft shadows, circles and triangles, all built as
// triangle fans for SDL_RenderGeometry. Edges get a one-pixel fade ring, since the
// renderer itself draws geometry without anti-aliasing.
#pragma once

#include "platform/sdl/DrawList.hpp"
#include "platform/sdl/ScreenRect.hpp"

#include <SDL.h>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace greenrow {

// A `size` x `size` RGBA texture made pixel by pixel (soft dots, placeholders); null when
// the renderer cannot make it.
SDL_Texture* makePixelTexture(SDL_Renderer* renderer, int size,
                              const std::function<SDL_Color(int x, int y)>& pixel);

class Shapes {
public:
    explicit Shapes(DrawList& list) : list_(&list) {}

    // `radius` is clamped to half the shorter side; top and bottom give a vertical gradient.
    void roundedRect(const ScreenRect& rect, float radius, SDL_Color top, SDL_Color bottom);
    void roundedRect(const ScreenRect& rect, float radius, SDL_Color colour) {
        roundedRect(rect, radius, colour, colour);
    }
    // A shadow fading out over `blur` pixels around the rectangle's edge.
    void shadow(const ScreenRect& rect, float radius, float blur, SDL_Color colour);
    void circle(glm::vec2 centre, float radius, SDL_Color colour);
    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, SDL_Color colour);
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

    DrawList* list_;
    std::vector<glm::vec2> inner_;
    std::vector<glm::vec2> outer_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace greenrow
