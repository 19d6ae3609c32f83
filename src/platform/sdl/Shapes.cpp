// Shapes: rounded outlines turned into triangle fans with a faded rim.
#include "platform/sdl/Shapes.hpp"

#include "platform/sdl/Palette.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace greenrow {

SDL_Texture* makePixelTexture(SDL_Renderer* renderer, int size,
                              const std::function<SDL_Color(int x, int y)>& pixel) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return nullptr;
    for (int y = 0; y < size; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            const SDL_Color c = pixel(x, y);
            row[x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

namespace {

constexpr float kPi = 3.14159265358979f;

constexpr int kMaxSegments = 24;

int segmentsFor(float radius) {
    return std::clamp(static_cast<int>(radius / 2.0f) + 4, 4, kMaxSegments);
}

SDL_Vertex vertex(glm::vec2 p, SDL_Color c) {
    SDL_Vertex v{};
    v.position = SDL_FPoint{p.x, p.y};
    v.color = c;
    return v;
}

} // namespace

namespace {

// The directions of an outline's points, corner by corner, for every segment count: worked
// out once, since every frame's shapes need them.
const std::vector<glm::vec2>& directions(int segments) {
    static const auto table = [] {
        std::array<std::vector<glm::vec2>, kMaxSegments + 1> all;
        for (int n = 1; n <= kMaxSegments; ++n) {
            for (int corner = 0; corner < 4; ++corner) {
                const float start = kPi + static_cast<float>(corner) * kPi * 0.5f;
                for (int i = 0; i <= n; ++i) {
                    const float a =
                        start + kPi * 0.5f * static_cast<float>(i) / static_cast<float>(n);
                    all[static_cast<std::size_t>(n)].emplace_back(std::cos(a), std::sin(a));
                }
            }
        }
        return all;
    }();
    return table[static_cast<std::size_t>(std::clamp(segments, 1, kMaxSegments))];
}

} // namespace

void Shapes::outline(const ScreenRect& rect, float radius, float grow, int segments,
                     std::vector<glm::vec2>& out) {
    out.clear();
    const float r = std::max(0.0f, radius + grow);
    // Corner centres stay where the base shape has them, so the grown outline is parallel.
    const float l = rect.x + radius;
    const float t = rect.y + radius;
    const float rr = rect.right() - radius;
    const float b = rect.bottom() - radius;
    const glm::vec2 centres[4] = {{l, t}, {rr, t}, {rr, b}, {l, b}};
    const std::vector<glm::vec2>& unit = directions(segments);
    const std::size_t perCorner = unit.size() / 4;
    for (std::size_t i = 0; i < unit.size(); ++i)
        out.push_back(centres[i / perCorner] + unit[i] * r);
}

template <class ColourAt>
void Shapes::fan(const std::vector<glm::vec2>& inner, const std::vector<glm::vec2>& outer,
                 glm::vec2 centre, ColourAt colourAt) {
    vertices_.clear();
    indices_.clear();
    const int n = static_cast<int>(inner.size());
    vertices_.push_back(vertex(centre, colourAt(centre.y)));
    for (const auto& p : inner)
        vertices_.push_back(vertex(p, colourAt(p.y)));
    for (const auto& p : outer) {
        SDL_Color c = colourAt(p.y);
        c.a = 0;
        vertices_.push_back(vertex(p, c));
    }
    for (int i = 0; i < n; ++i) {
        const int a = 1 + i;
        const int b = 1 + (i + 1) % n;
        indices_.insert(indices_.end(), {0, a, b});
        const int oa = 1 + n + i;
        const int ob = 1 + n + (i + 1) % n;
        indices_.insert(indices_.end(), {a, oa, ob, a, ob, b});
    }
    list_->geometry(nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                    static_cast<int>(indices_.size()));
}

void Shapes::roundedRect(const ScreenRect& rect, float radius, SDL_Color top, SDL_Color bottom) {
    if (rect.w < 0.5f || rect.h < 0.5f || (top.a == 0 && bottom.a == 0))
        return;
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    const int segments = segmentsFor(radius);
    // The rim fades over one pixel straddling the true edge.
    const ScreenRect core = rect.grown(-0.5f);
    outline(core, std::max(0.0f, radius - 0.5f), 0.0f, segments, inner_);
    outline(core, std::max(0.0f, radius - 0.5f), 1.0f, segments, outer_);
    const float y0 = rect.y;
    const float h = std::max(1.0f, rect.h);
    fan(inner_, outer_, rect.centre(),
        [&](float y) { return palette::mix(top, bottom, (y - y0) / h); });
}

void Shapes::shadow(const ScreenRect& rect, float radius, float blur, SDL_Color colour) {
    if (rect.w < 0.5f || rect.h < 0.5f || colour.a == 0)
        return;
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    const float half = std::max(0.5f, blur * 0.5f);
    const ScreenRect core = rect.grown(-half);
    const float coreRadius = std::max(0.0f, radius - half);
    const int segments = segmentsFor(radius + half);
    outline(core, coreRadius, 0.0f, segments, inner_);
    outline(core, coreRadius, 2.0f * half, segments, outer_);
    fan(inner_, outer_, rect.centre(), [&](float) { return colour; });
}

void Shapes::circle(glm::vec2 centre, float radius, SDL_Color colour) {
    roundedRect({centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f}, radius,
                colour);
}

void Shapes::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, SDL_Color colour) {
    const SDL_Vertex v[3] = {vertex(a, colour), vertex(b, colour), vertex(c, colour)};
    list_->geometry(nullptr, v, 3, nullptr, 0);
}

void Shapes::gradient(const ScreenRect& rect, SDL_Color top, SDL_Color bottom) {
    const SDL_Vertex v[4] = {vertex({rect.x, rect.y}, top), vertex({rect.right(), rect.y}, top),
                             vertex({rect.right(), rect.bottom()}, bottom),
                             vertex({rect.x, rect.bottom()}, bottom)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    list_->geometry(nullptr, v, 4, indices, 6);
}

} // namespace greenrow
