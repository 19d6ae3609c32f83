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

Shapes::Shapes(SDL_Renderer* renderer, DrawList& list) : renderer_(renderer), list_(&list) {}

Shapes::~Shapes() {
    for (auto& [key, cached] : cache_)
        SDL_DestroyTexture(cached.texture);
}

void Shapes::beginFrame() {
    ++frame_;
    // Only between frames: a texture a recorded frame uses lives until it is played back.
    constexpr std::uint64_t kUnusedFrames = 120;
    if (frame_ % 60 != 0)
        return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.lastUse + kUnusedFrames < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// Quarters of a pixel: what a cached shape is placed and sized to. Finer steps would make
// a new texture for every frame of a bar that fills slowly, for no visible difference.
constexpr float kSteps = 4.0f;

std::int32_t steps(float v) {
    return static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0e6f, 1.0e6f) * kSteps));
}

float fromSteps(std::int32_t v) {
    return static_cast<float>(v) / kSteps;
}

// SDL's triangles fill a pixel with what the shape has this far down and to the right of
// the pixel's top-left corner; cached shapes are sampled the same way.
constexpr float kSample = 1.0f;

// Columns of a cached middle: SDL's software renderer copies unscaled pixels several times
// faster than it stretches one column across while blending, so the middle is laid in runs.
constexpr int kRun = 32;

std::int32_t packed(SDL_Color c) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(c.r) << 24) |
                                     (static_cast<std::uint32_t>(c.g) << 16) |
                                     (static_cast<std::uint32_t>(c.b) << 8) | c.a);
}

// How far a point is outside the rounded rectangle [l, r] x [t, b] with corner `radius`
// (0 inside).
float outside(float x, float y, float l, float t, float r, float b, float radius) {
    const float cx = (l + r) * 0.5f;
    const float cy = (t + b) * 0.5f;
    const float qx = std::fabs(x - cx) - ((r - l) * 0.5f - radius);
    const float qy = std::fabs(y - cy) - ((b - t) * 0.5f - radius);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::max(0.0f, std::sqrt(ox * ox + oy * oy) - radius);
}

bool opaque(SDL_Color c) {
    return c.a == 255;
}

} // namespace

ScreenRect Shapes::opaquePart(const ScreenRect& rect, float radius, SDL_Color top,
                              SDL_Color bottom) {
    if (!opaque(top) || !opaque(bottom) || rect.w < 0.5f || rect.h < 0.5f)
        return {};
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    // Between its corners' arcs, inside the fading rim (plus the placing's quarter).
    const ScreenRect core = rect.grown(-0.5f - 0.5f / kSteps);
    const float r = std::max(0.0f, radius - 0.5f);
    return {core.x + r + 0.5f, core.y, std::max(0.0f, core.w - 2.0f * r - 1.0f), core.h};
}

bool Shapes::sliced(const ScreenRect& coreIn, float coreRadiusIn, float ramp, SDL_Color top,
                    SDL_Color bottom, float y0In, float hIn, const ScreenRect& covered) {
    // Only shapes on (or near) the screen: the pixel arithmetic below stays in range.
    const auto placed = [](float v) { return std::isfinite(v) && std::fabs(v) < 1.0e5f; };
    if (renderer_ == nullptr || !(ramp > 0.0f) || !(ramp < 1.0e3f) || !placed(coreIn.x) ||
        !placed(coreIn.y) || !placed(coreIn.w) || !placed(coreIn.h) || !placed(coreRadiusIn))
        return false;
    const int x0 = static_cast<int>(std::floor(coreIn.x - ramp));
    const int x1 = static_cast<int>(std::ceil(coreIn.right() + ramp));
    const int top0 = static_cast<int>(std::floor(coreIn.y - ramp));
    const int bottom1 = static_cast<int>(std::ceil(coreIn.bottom() + ramp));
    // The ends hold the corners; every column between them is the same.
    const int end =
        static_cast<int>(std::ceil(coreIn.x + coreRadiusIn - static_cast<float>(x0))) + 1;
    const int endRight = x1 - static_cast<int>(std::floor(coreIn.right() - coreRadiusIn)) + 1;
    const int ends = std::max(end, endRight);
    const int middle = x1 - x0 - 2 * ends;
    const int height = bottom1 - top0;
    if (middle < 8 || height <= 0 || height > 4096)
        return false;

    // Everything the pixels depend on, in the texture's own place, to a quarter of a pixel.
    const Key key{steps(coreIn.x - static_cast<float>(x0)),
                  steps(coreIn.right() - static_cast<float>(x1 - ends)),
                  steps(coreIn.y - static_cast<float>(top0)),
                  steps(coreIn.h),
                  steps(coreRadiusIn),
                  steps(ramp),
                  steps(y0In - static_cast<float>(top0)),
                  steps(hIn),
                  packed(top),
                  packed(bottom),
                  ends,
                  height,
                  0};
    Cached& cached = cache_[key];
    if (cached.texture == nullptr) {
        const float left = fromSteps(key[0]);
        const float right = fromSteps(key[1]);
        const float t = fromSteps(key[2]);
        const float b = t + fromSteps(key[3]);
        const float radius = fromSteps(key[4]);
        const float fade = fromSteps(key[5]);
        const float y0 = fromSteps(key[6]);
        const float h = std::max(1.0f, fromSteps(key[7]));
        const int width = 2 * ends + kRun;
        constexpr float kFar = 1.0e5f;
        pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
        for (int y = 0; y < height; ++y) {
            const float py = static_cast<float>(y) + kSample;
            const SDL_Color c = palette::mix(top, bottom, (py - y0) / h);
            for (int x = 0; x < width; ++x) {
                const std::size_t at =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x);
                if (x > ends && x < ends + kRun) {
                    pixels_[at] = pixels_[at - 1]; // the middle's columns are all alike
                    continue;
                }
                float d = 0.0f;
                if (x < ends) // the left end: the core's right side far away
                    d = outside(static_cast<float>(x) + kSample, py, left, t, left + kFar, b,
                                radius);
                else if (x < ends + kRun) // the middle: both sides far away
                    d = outside(0.0f, py, -kFar, t, kFar, b, radius);
                else // the right end, from its first column
                    d = outside(static_cast<float>(x - ends - kRun) + kSample, py, right - kFar, t,
                                right, b, radius);
                const float coverage = std::clamp(1.0f - d / fade, 0.0f, 1.0f);
                const auto a =
                    static_cast<std::uint32_t>(static_cast<float>(c.a) * coverage + 0.5f);
                pixels_[at] = (a << 24) | (static_cast<std::uint32_t>(c.r) << 16) |
                              (static_cast<std::uint32_t>(c.g) << 8) | c.b;
            }
        }
        cached.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
        if (cached.texture == nullptr) {
            cache_.erase(key);
            return false;
        }
        SDL_UpdateTexture(cached.texture, nullptr, pixels_.data(),
                          width * static_cast<int>(sizeof(std::uint32_t)));
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeNearest);
    }
    cached.lastUse = frame_;
    const std::uint64_t tag = DrawList::tagOf(std::string_view(
        reinterpret_cast<const char*>(key.data()), key.size() * sizeof(std::int32_t)));
    auto copy = [&](int sx, int sy, int sw, int sh, int dx, int dy, int dw) {
        const SDL_Rect src{sx, sy, sw, sh};
        const SDL_FRect dst{static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dw),
                            static_cast<float>(sh)};
        list_->copy(cached.texture, &src, dst, DrawList::kWhite, SDL_BLENDMODE_BLEND, tag, false);
    };
    copy(0, 0, ends, height, x0, top0, ends);
    copy(ends + kRun, 0, ends, height, x1 - ends, top0, ends);
    // The middle, less the rows the caller covers over its whole width.
    int skipFrom = height;
    int skipTo = height;
    const float mx0 = static_cast<float>(x0 + ends);
    const float mx1 = static_cast<float>(x1 - ends);
    // A pixel shows what is at its sample point (kSample down and right of its corner).
    if (!covered.empty() && covered.x <= mx0 + kSample && covered.right() >= mx1 - 1.0f + kSample) {
        skipFrom = std::clamp(static_cast<int>(std::ceil(covered.y - kSample)) - top0, 0, height);
        skipTo = std::clamp(static_cast<int>(std::floor(covered.bottom() - kSample)) + 1 - top0,
                            skipFrom, height);
    }
    auto runs = [&](int sy, int sh, int dy) {
        for (int done = 0; done < middle; done += kRun) {
            const int w = std::min(kRun, middle - done);
            copy(ends, sy, w, sh, x0 + ends + done, dy, w);
        }
    };
    if (skipFrom > 0)
        runs(0, skipFrom, top0);
    if (skipTo < height)
        runs(skipTo, height - skipTo, top0 + skipTo);
    return true;
}

void Shapes::roundedRect(const ScreenRect& rect, float radius, SDL_Color top, SDL_Color bottom,
                         const ScreenRect& covered) {
    if (rect.w < 0.5f || rect.h < 0.5f || (top.a == 0 && bottom.a == 0))
        return;
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    // The rim fades over one pixel straddling the true edge.
    const ScreenRect core = rect.grown(-0.5f);
    const float y0 = rect.y;
    const float h = std::max(1.0f, rect.h);
    if (sliced(core, std::max(0.0f, radius - 0.5f), 1.0f, top, bottom, y0, h, covered))
        return;
    const int segments = segmentsFor(radius);
    outline(core, std::max(0.0f, radius - 0.5f), 0.0f, segments, inner_);
    outline(core, std::max(0.0f, radius - 0.5f), 1.0f, segments, outer_);
    fan(inner_, outer_, rect.centre(),
        [&](float y) { return palette::mix(top, bottom, (y - y0) / h); });
}

void Shapes::shadow(const ScreenRect& rect, float radius, float blur, SDL_Color colour,
                    const ScreenRect& covered) {
    if (rect.w < 0.5f || rect.h < 0.5f || colour.a == 0)
        return;
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    const float half = std::max(0.5f, blur * 0.5f);
    const ScreenRect core = rect.grown(-half);
    const float coreRadius = std::max(0.0f, radius - half);
    if (sliced(core, coreRadius, 2.0f * half, colour, colour, rect.y, std::max(1.0f, rect.h),
               covered))
        return;
    const int segments = segmentsFor(radius + half);
    outline(core, coreRadius, 0.0f, segments, inner_);
    outline(core, coreRadius, 2.0f * half, segments, outer_);
    fan(inner_, outer_, rect.centre(), [&](float) { return colour; });
}

void Shapes::circle(glm::vec2 centre, float radius, SDL_Color colour) {
    roundedRect({centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f}, radius,
                colour);
}

void Shapes::ring(const ScreenRect& rect, float radius, float width, SDL_Color colour) {
    const float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    const float w = std::clamp(width, 0.5f, std::min(rect.w, rect.h) * 0.5f);
    const int segments = segmentsFor(r + 1.0f);
    // Four loops from outside in: faded, solid, solid, faded.
    const float grows[4] = {0.5f, -0.5f, 0.5f - w, -0.5f - w};
    vertices_.clear();
    indices_.clear();
    int perLoop = 0;
    for (int loop = 0; loop < 4; ++loop) {
        outline(rect, r, grows[loop], segments, inner_);
        perLoop = static_cast<int>(inner_.size());
        SDL_Color c = colour;
        if (loop == 0 || loop == 3)
            c.a = 0;
        for (const glm::vec2& p : inner_)
            vertices_.push_back(vertex(p, c));
    }
    for (int loop = 0; loop < 3; ++loop)
        for (int i = 0; i < perLoop; ++i) {
            const int a = loop * perLoop + i;
            const int b = loop * perLoop + (i + 1) % perLoop;
            indices_.insert(indices_.end(), {a, b, b + perLoop, a, b + perLoop, a + perLoop});
        }
    list_->geometry(nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                    static_cast<int>(indices_.size()));
}

void Shapes::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, SDL_Color colour) {
    const SDL_Vertex v[3] = {vertex(a, colour), vertex(b, colour), vertex(c, colour)};
    list_->geometry(nullptr, v, 3, nullptr, 0);
}

void Shapes::gradient(const ScreenRect& rect, SDL_Color top, SDL_Color bottom) {
    // A rectangle on whole pixels is one column of its gradient, stretched across.
    const bool whole = rect.x == std::floor(rect.x) && rect.y == std::floor(rect.y) &&
                       rect.w == std::floor(rect.w) && rect.h == std::floor(rect.h);
    if (renderer_ != nullptr && whole && rect.w >= 8.0f && rect.h >= 1.0f && rect.h <= 4096.0f) {
        const int height = static_cast<int>(rect.h);
        // An opaque gradient replaces what is under it: one column stretched across is then
        // quick; a blended one is laid in runs.
        const bool solid = top.a == 255 && bottom.a == 255;
        // A veil of one colour is an opaque texture laid with its alpha as modulation: SDL's
        // software renderer blends a whole surface at one alpha about three times faster
        // than it blends pixel by pixel.
        const bool veil = !solid && packed(top) == packed(bottom);
        const int run = solid ? 1 : kRun;
        const Key key{0, 0, 0, 0, 0, 0, 0, height, packed(top), packed(bottom), 0, height, 1};
        Cached& cached = cache_[key];
        if (cached.texture == nullptr) {
            pixels_.assign(static_cast<std::size_t>(height) * static_cast<std::size_t>(run), 0u);
            for (int y = 0; y < height; ++y) {
                const SDL_Color c =
                    palette::mix(top, bottom, (static_cast<float>(y) + kSample - 0.5f) / rect.h);
                const std::uint32_t pixel = (static_cast<std::uint32_t>(veil ? 255 : c.a) << 24) |
                                            (static_cast<std::uint32_t>(c.r) << 16) |
                                            (static_cast<std::uint32_t>(c.g) << 8) | c.b;
                std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * run, run, pixel);
            }
            cached.texture = SDL_CreateTexture(
                renderer_, veil ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                SDL_TEXTUREACCESS_STATIC, run, height);
            if (cached.texture != nullptr) {
                SDL_UpdateTexture(cached.texture, nullptr, pixels_.data(),
                                  run * static_cast<int>(sizeof(std::uint32_t)));
                SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeNearest);
            }
        }
        if (cached.texture != nullptr) {
            cached.lastUse = frame_;
            const SDL_BlendMode blend = solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            const std::uint64_t tag = DrawList::tagOf(std::string_view(
                reinterpret_cast<const char*>(key.data()), key.size() * sizeof(std::int32_t)));
            if (solid) {
                const SDL_Rect src{0, 0, 1, height};
                list_->copy(cached.texture, &src, SDL_FRect{rect.x, rect.y, rect.w, rect.h},
                            DrawList::kWhite, blend, tag, false);
                return;
            }
            const SDL_Color mod = veil ? SDL_Color{255, 255, 255, top.a} : DrawList::kWhite;
            const int width = static_cast<int>(rect.w);
            for (int done = 0; done < width; done += run) {
                const int w = std::min(run, width - done);
                const SDL_Rect src{0, 0, w, height};
                list_->copy(cached.texture, &src,
                            SDL_FRect{rect.x + static_cast<float>(done), rect.y,
                                      static_cast<float>(w), rect.h},
                            mod, blend, tag, false);
            }
            return;
        }
        cache_.erase(key);
    }
    const SDL_Vertex v[4] = {vertex({rect.x, rect.y}, top), vertex({rect.right(), rect.y}, top),
                             vertex({rect.right(), rect.bottom()}, bottom),
                             vertex({rect.x, rect.bottom()}, bottom)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    list_->geometry(nullptr, v, 4, indices, 6);
}

} // namespace greenrow
