// WorldRenderer: gathering, sorting, clipping and drawing the world's quads.
#include "platform/sdl/WorldRenderer.hpp"

#include "engine/Animator.hpp"
#include "engine/ParticleEffect.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Text3D.hpp"
#include "platform/sdl/AnimatorLook.hpp"
#include "platform/sdl/DrawList.hpp"
#include "platform/sdl/Palette.hpp"
#include "platform/sdl/Shapes.hpp"
#include "platform/sdl/SvgArt.hpp"
#include "platform/sdl/TextRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace greenrow {

namespace {

constexpr float kPi = 3.14159265358979f;
// Caps what one effect may ask for. It is also the stride between the generations of a looping
// effect in particle(): every index stays below it, so index + generation * kMaxParticles gives
// each reuse of a particle its own number to hash.
constexpr int kMaxParticles = 512;
// Reduced motion: one particle in this many is drawn, a burst's over this share of its time.
constexpr int kReducedShare = 3;
constexpr float kReducedLength = 0.5f;

// A corner in view space, where z is the depth away from the camera, with its place in the
// texture. The two travel together so that a cut at the near plane moves both by the same share
// and the art stays put on the quad.
struct ClipVertex {
    glm::vec3 view;
    glm::vec2 uv;
};

// Keeps the part of a convex polygon at or beyond the near plane.
void clipNear(const std::vector<ClipVertex>& in, float nearPlane, std::vector<ClipVertex>& out) {
    out.clear();
    const std::size_t n = in.size();
    // Walks the edges a to b, the last one closing back to the first corner. A corner inside is
    // kept, and an edge that crosses the plane adds the crossing point, so the winding order
    // survives. A quad with one corner cut off comes out with five: three kept and two crossings.
    // `out` is emptied first, so it must not be the same vector as `in`.
    for (std::size_t i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        const bool aIn = a.view.z >= nearPlane;
        const bool bIn = b.view.z >= nearPlane;
        if (aIn)
            out.push_back(a);
        if (aIn != bIn) {
            // The two ends lie on different sides of the plane, so their depths differ and the
            // divisor is not zero. With the plane at 1 and depths 0.5 and 2.5, t is 0.5 / 2 =
            // 0.25.
            const float t = (nearPlane - a.view.z) / (b.view.z - a.view.z);
            out.push_back({a.view + (b.view - a.view) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
}

// A repeatable number in [0, 1) for particle `index`, so every frame agrees on it.
float hash01(std::uint32_t index, std::uint32_t salt) {
    // Unsigned arithmetic wraps, which the mixing relies on. The salt gives one particle several
    // unrelated numbers, so each use in particle() passes its own.
    std::uint32_t h = index * 0x9E3779B1u + salt * 0x85EBCA77u + 0x165667B1u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
    // not reached. Dividing all 32 bits could round up to 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// An absent colour or one that is nearly black adds nothing visible, so the extra additive pass is
// skipped. The limit is just above 1/255 (about 0.0039). Alpha plays no part.
bool glows(const std::optional<Colour>& c) {
    return c && std::max({c->r, c->g, c->b}) > 0.004f;
}

SDL_Color emissionColour(const Colour& c, float alpha) {
    return SDL_Color{palette::toByte(c.r), palette::toByte(c.g), palette::toByte(c.b),
                     palette::toByte(alpha)};
}

// One thing to draw, with its sorting keys. The component is held by its base class, and `kind` is
// what tells draw() which type it can be cast back to, so the two have to be set together.
struct Item {
    enum Kind { Sprite, Text, Effect };
    float depth;
    int order;
    std::size_t sequence;
    Kind kind;
    const Component* component;
};

} // namespace

// The renderer, list, art, text and shapes are borrowed and have to outlive this object. The dot
// texture is the one SDL object owned here, and it is made on first use.
WorldRenderer::WorldRenderer(SDL_Renderer* renderer, DrawList& list, SvgArt& art,
                             TextRenderer& text, Shapes& shapes)
    : renderer_(renderer), list_(&list), art_(&art), text_(&text), shapes_(&shapes) {}

WorldRenderer::~WorldRenderer() {
    // SDL_DestroyRenderer frees the renderer's textures as well, so this object has to be
    // destroyed before the renderer, or the dot would be freed twice.
    if (dot_ != nullptr)
        SDL_DestroyTexture(dot_);
}

namespace {

// Half extents around the object's origin, in world units; without a sprite the quad is one unit
// square. The sway is multiplied on the right, so it bends the quad in the object's own space
// before the object's turn, scale and place are applied.
std::array<glm::vec3, 4> corners(const SpriteRenderer& sprite, const AnimatorLook::Sway& sway) {
    const float hw = sprite.sprite() ? sprite.sprite()->width * 0.5f : 0.5f;
    const float hh = sprite.sprite() ? sprite.sprite()->height * 0.5f : 0.5f;
    glm::mat4 m = sprite.transform().worldMatrix();
    if (!sway.still())
        m = m * AnimatorLook::swayMatrix(sway, hh);
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(-hw, -hh), at(hw, -hh), at(hw, hh), at(-hw, hh)};
}

} // namespace

std::array<glm::vec3, 4> WorldRenderer::spriteCorners(const SpriteRenderer& sprite) {
    return corners(sprite, {});
}

std::array<glm::vec3, 4> WorldRenderer::drawnCorners(const SpriteRenderer& sprite) {
    return corners(sprite, AnimatorLook::pose(sprite.object().getComponent<Animator>()));
}

bool WorldRenderer::seenFromBehind(const std::array<glm::vec3, 4>& quad, glm::vec3 eye) {
    // The quad's own forward (+z) is across x up; the camera sees the front when it looks
    // along it, as it does at an unturned sprite.
    const glm::vec3 forward = glm::cross(quad[1] - quad[0], quad[3] - quad[0]);
    // A quad in the xy plane with its corners in the usual order has forward +z. An eye at z = -10
    // looks along it and the dot product is positive: the front. From z = +10 it is negative: the
    // back. A quad seen exactly edge-on gives zero and counts as the front.
    return glm::dot(forward, quad[0] - eye) < 0.0f;
}

std::optional<WorldRenderer::Particle> WorldRenderer::particle(const ParticleEffect& effect,
                                                               int index) {
    // The same clamp as in drawParticles(), so that both agree on which indices exist.
    const int count = std::clamp(effect.count, 0, kMaxParticles);
    // A count of zero leaves no valid index, so the division by count below cannot be by zero.
    // Writing the lifetime test as a negated comparison turns away NaN as well as zero and
    // negative values.
    if (index < 0 || index >= count || !(effect.lifetime > 0.0f))
        return std::nullopt;
    // With reduced motion a burst is a third of its particles, born and gone in half the
    // time; a looping sparkle, which marks something, only thins out. The effect's own
    // timing (when it ends and goes) is the game's and stays.
    const bool reduced = reducedMotion(effect.services());
    // Indices 0, 3, 6 and so on remain. The births below are still spaced by the full count, so
    // the remaining ones stay spread over the whole emission instead of bunching at its start.
    if (reduced && index % kReducedShare != 0)
        return std::nullopt;
    const float shorten = reduced && !effect.loop ? kReducedLength : 1.0f;
    const float lifetime = effect.lifetime * shorten;
    // Births spread evenly over the emission, with a little jitter so bursts do not pulse.
    // A looping effect reuses each particle once its life is over, in a new direction.
    const float cycle = effect.loop ? std::max(effect.duration, lifetime) : 0.0f;
    // A loop's cycle is at least one lifetime, so no particle is born again while still alive: a
    // duration of 1 with a lifetime of 2 repeats every 2 seconds. A burst with a negative duration
    // is treated as zero and releases everything at once.
    const float span = effect.loop ? cycle : std::max(0.0f, effect.duration) * shorten;
    const float spacing = span / static_cast<float>(count);
    // The jitter is under 0.6 of a slot, so births keep their index order. With 20 particles over
    // 1 second a slot is 0.05, and particle 4 is born between 0.20 and 0.23.
    const float birth =
        spacing * (static_cast<float>(index) + 0.6f * hash01(static_cast<std::uint32_t>(index), 7));
    double sinceBirth = static_cast<double>(effect.age()) - birth;
    std::uint32_t generation = 0;
    // A particle not yet born for the first time has a negative time here; it skips this and is
    // turned away by the age test. Otherwise whole cycles are split off: with a cycle of 2 and 5
    // seconds since birth, the generation is 2 and the age 1. The outer fmod keeps the value
    // within 32 bits, because converting a larger double would be undefined.
    if (effect.loop && sinceBirth >= 0.0 && cycle > 0.0f) {
        generation =
            static_cast<std::uint32_t>(std::fmod(std::floor(sinceBirth / cycle), 4294967296.0));
        sinceBirth = std::fmod(sinceBirth, static_cast<double>(cycle));
    }
    const float age = static_cast<float>(sinceBirth);
    // When a loop's cycle is longer than the lifetime, the particle is absent from its death until
    // the next cycle begins.
    if (age < 0.0f || age > lifetime)
        return std::nullopt;
    const float t = age / lifetime;
    const auto i =
        static_cast<std::uint32_t>(index) + generation * static_cast<std::uint32_t>(kMaxParticles);

    // Outward and upward in the effect's own frame, each particle in its own direction.
    const float theta = 2.0f * kPi * hash01(i, 1);
    // The sideways part is 0.35 to 1 and the upward part 0.8 to 1.2, so the vector is never zero
    // when normalised and leans roughly 16 to 51 degrees from the effect's up axis.
    const float spread = 0.35f + 0.65f * hash01(i, 2);
    const glm::vec3 local = glm::normalize(
        glm::vec3(std::cos(theta) * spread, 0.8f + 0.4f * hash01(i, 3), std::sin(theta) * spread));
    // Only the rotation is applied, so scaling the object does not change how far its particles
    // fly.
    const glm::vec3 direction = effect.transform().rotation() * local;
    const float speed = effect.speed * (0.6f + 0.4f * hash01(i, 4));
    // Worked out directly from the age instead of being stepped frame by frame, so the frame rate
    // has no effect on the path. Gravity pulls along the world's y axis however the effect is
    // turned: with gravity 10, a particle one second old has dropped 5 units below its straight
    // path.
    glm::vec3 position = effect.transform().position() + direction * speed * age;
    position.y -= 0.5f * effect.gravity * age * age;

    const Colour& a = effect.startColour;
    const Colour& b = effect.endColour;
    // The second factor starts at 0.15 and reaches full strength at about 7% of the life,
    // softening the appearance. The first falls to zero at t = 1, so a particle is already
    // invisible when it goes. The age test keeps t at or below 1, which pow needs with a
    // fractional exponent.
    const float fade = std::pow(1.0f - t, 1.4f) * std::min(1.0f, t * 12.0f + 0.15f);
    Particle p;
    p.position = position;
    // Each particle is 0.6 to 1.1 times the effect's size and shrinks to 65% of its own size by
    // the end of its life.
    p.size = effect.size * (0.6f + 0.5f * hash01(i, 5)) * (1.0f - 0.35f * t);
    p.colour = SDL_Color{
        palette::toByte(a.r + (b.r - a.r) * t), palette::toByte(a.g + (b.g - a.g) * t),
        palette::toByte(a.b + (b.b - a.b) * t), palette::toByte((a.a + (b.a - a.a) * t) * fade)};
    return p;
}

SDL_Texture* WorldRenderer::softDot() {
    // Made once and kept. A failed attempt leaves the pointer null, so the next call tries again,
    // and callers have to cope with null.
    if (dot_ != nullptr)
        return dot_;
    constexpr int kSize = 64;
    dot_ = makePixelTexture(renderer_, kSize, [](int x, int y) {
        // Measured at the pixel's centre, so the columns run evenly from -0.984 to 0.984 and the
        // dot is symmetrical. In the corners r is about 1.39, and the clamp makes them fully
        // transparent.
        const float dx = (static_cast<float>(x) + 0.5f) / (kSize * 0.5f) - 1.0f;
        const float dy = (static_cast<float>(y) + 0.5f) / (kSize * 0.5f) - 1.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float alpha = std::pow(std::clamp(1.0f - r, 0.0f, 1.0f), 1.6f);
        // White throughout, with the shape in the alpha, so the colour given when drawing decides
        // the tint.
        return SDL_Color{255, 255, 255, palette::toByte(alpha)};
    });
    if (dot_ != nullptr) {
        SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(dot_, SDL_ScaleModeLinear);
    }
    return dot_;
}

void WorldRenderer::glow(glm::vec2 centre, float radius, SDL_Color colour) {
    SDL_Texture* dot = softDot();
    // A halo under one pixel in radius would not be seen.
    if (dot == nullptr || radius < 1.0f)
        return;
    const SDL_FRect dst{centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f};
    list_->copy(dot, nullptr, dst, colour, SDL_BLENDMODE_ADD);
}

void WorldRenderer::drawBackground(const std::optional<CameraView>& view, glm::vec2 screen) {
    SDL_Color top = palette::kSkyTop;
    SDL_Color bottom = palette::kSkyBottom;
    if (view) {
        const SDL_Color bg = palette::fromColour(view->background());
        top = palette::lighter(bg, 0.18f);
        bottom = palette::mix(bg, palette::kSkyBottom, 0.45f);
        // A camera background with partial alpha would otherwise let the flat fill show through
        // the gradient.
        top.a = bottom.a = 255;
    }
    list_->fill(SDL_Color{bottom.r, bottom.g, bottom.b, 255});
    shapes_->gradient({0.0f, 0.0f, screen.x, screen.y}, top, bottom);
}

void WorldRenderer::draw(const Scene& scene, glm::vec2 screenPixels) {
    // Reset before the early return, so a frame without a camera reports nothing drawn.
    drawn_ = 0;
    const std::optional<CameraView> view = CameraView::of(scene, screenPixels);
    drawBackground(view, screenPixels);
    if (!view)
        return;

    std::vector<Item> items;
    std::size_t sequence = 0;
    // One depth for the whole thing, taken at its object's origin. A wide or slanted sprite is
    // therefore sorted by that point and not by its nearest corner.
    auto depthOf = [&](const Component& c) { return view->toView(c.transform().position()).z; };
    // One walk over the tree gathers all three kinds; sprites come first, then texts, then
    // effects, which is how equal depths and orders are drawn.
    sprites_.clear();
    // Clearing keeps the capacity, so a settled scene gathers without allocating. The pointers
    // belong to the scene and are meant for this call alone.
    texts_.clear();
    effects_.clear();
    scene.visit([&](SceneObject& o) {
        if (!o.activeInHierarchy())
            return true;
        for (const auto& c : o.components()) {
            if (!c->alive())
                continue;
            // The exact type is tested, which is what makes the static_cast right.
            if (Component::isExactly<SpriteRenderer>(*c))
                sprites_.push_back(static_cast<SpriteRenderer*>(c.get()));
            else if (Component::isExactly<Text3D>(*c))
                texts_.push_back(static_cast<Text3D*>(c.get()));
            else if (Component::isExactly<ParticleEffect>(*c))
                effects_.push_back(static_cast<ParticleEffect*>(c.get()));
        }
        return true;
    });
    for (SpriteRenderer* s : sprites_) {
        // An effect's renderer only carries the effect's material.
        if (s->enabled() && s->sprite() && s->object().getComponent<ParticleEffect>() == nullptr)
            items.push_back({depthOf(*s), s->sortingOrder, sequence++, Item::Sprite, s});
    }
    for (Text3D* t : texts_)
        if (t->enabled() && !t->text().empty())
            items.push_back({depthOf(*t), 0, sequence++, Item::Text, t});
    for (ParticleEffect* e : effects_)
        if (e->enabled() && !e->finished())
            items.push_back({depthOf(*e), 0, sequence++, Item::Effect, e});
    // With no depth buffer, the farthest goes first and nearer things paint over it. At equal
    // depth the lower order goes first, so order 1 covers order 0. The sequence is unique, so
    // nothing compares equal, and std::sort, which is not stable, cannot swap ties from one frame
    // to the next and make them flicker.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth)
            return a.depth > b.depth;
        if (a.order != b.order)
            return a.order < b.order;
        return a.sequence < b.sequence;
    });

    for (const Item& item : items) {
        switch (item.kind) {
        case Item::Sprite:
            drawSprite(static_cast<const SpriteRenderer&>(*item.component), *view);
            break;
        case Item::Text:
            drawText(static_cast<const Text3D&>(*item.component), *view);
            break;
        case Item::Effect:
            drawParticles(static_cast<const ParticleEffect&>(*item.component), *view);
            break;
        }
    }
}

// True means the sprite is dealt with, even if nothing was drawn; false sends drawSprite() on to
// its triangles. The caller has already made sure that every corner is beyond the near plane and
// that the art is not flipped.
bool WorldRenderer::drawAsCopy(const SpriteRenderer& sprite, const std::array<glm::vec3, 4>& v,
                               const CameraView& view, SDL_Color colour) {
    // Corners bottom-left, bottom-right, top-right, top-left.
    std::array<glm::vec2, 4> p;
    for (std::size_t i = 0; i < 4; ++i)
        p[i] = view.viewToScreen(v[i]);
    constexpr float kSquare = 0.01f;
    // Screen y grows downwards, so the bottom edge has the larger y. The last two tests also rule
    // out an empty or mirrored quad, so the divisions by the size below have a positive divisor.
    const bool upright = std::abs(p[0].y - p[1].y) < kSquare &&
                         std::abs(p[3].y - p[2].y) < kSquare &&
                         std::abs(p[0].x - p[3].x) < kSquare &&
                         std::abs(p[1].x - p[2].x) < kSquare && p[1].x > p[0].x && p[0].y > p[3].y;
    const glm::vec2 screen = view.screen();
    const glm::vec2 size{p[1].x - p[0].x, p[0].y - p[3].y};
    // Only what spans past the screen: SDL's software rasteriser maps the art of a triangle
    // reaching far off the screen wrongly over its far half (the background then shows
    // shifted across a diagonal), while a copy of the visible part is exact.
    // A glowing picture keeps the triangles, which its glow is drawn with.
    if (!upright || (size.x <= screen.x && size.y <= screen.y) ||
        glows(sprite.materialColour(SpriteRenderer::kEmissionColour)))
        return false;
    if (p[1].x < 0.0f || p[0].y < 0.0f || p[0].x > screen.x || p[3].y > screen.y)
        return true; // off the screen: nothing to draw
    // The art is asked for at no more than twice the screen. On a 1280 x 720 screen a 4000 x 1000
    // quad asks for 2560 x 1000, and each texel then covers more than one pixel across.
    const glm::vec2 extent = glm::min(size, screen * 2.0f);
    SDL_Texture* texture = art_->texture(sprite.sprite()->name, extent.x, extent.y);
    // The triangles would need the same texture, so falling back to them would gain nothing.
    if (texture == nullptr)
        return true;
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // The visible part of the quad, and the same part of the texture.
    const float x0 = std::max(0.0f, p[0].x);
    const float x1 = std::min(screen.x, p[1].x);
    const float y0 = std::max(0.0f, p[3].y);
    const float y1 = std::min(screen.y, p[0].y);
    const auto texel = [](float at, float from, float span, int pixels) {
        return (at - from) / span * static_cast<float>(pixels);
    };
    // Rounded outwards to whole texels, so that no visible strip is lost. A quad 2000 wide with
    // its left edge at -100.5 and a texture 2000 wide, on a 1280 screen, shows texels 100.5 to
    // 1380.5 and takes 100 to 1381.
    const int sx0 = static_cast<int>(std::floor(texel(x0, p[0].x, size.x, tw)));
    const int sx1 = static_cast<int>(std::ceil(texel(x1, p[0].x, size.x, tw)));
    const int sy0 = static_cast<int>(std::floor(texel(y0, p[3].y, size.y, th)));
    const int sy1 = static_cast<int>(std::ceil(texel(y1, p[3].y, size.y, th)));
    // A quad that just touches the screen's edge can give an empty span, so at least one texel is
    // taken.
    const SDL_Rect src{sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
    // The destination of the whole texels taken, so the art keeps its scale and place.
    const float perX = size.x / static_cast<float>(tw);
    const float perY = size.y / static_cast<float>(th);
    // Computed from the rounded texels and not from the screen's edges. In the example above the
    // copy starts at -100.5 + 100 = -0.5, slightly off the screen; starting it at 0 would shift
    // and stretch the art.
    SDL_FRect dst{p[0].x + static_cast<float>(src.x) * perX,
                  p[3].y + static_cast<float>(src.y) * perY, static_cast<float>(src.w) * perX,
                  static_cast<float>(src.h) * perY};
    // Art made at the size it is drawn (its sides rounded up to whole pixels, so within two
    // pixels over the whole picture) is copied pixel for pixel: SDL copies far faster than it
    // scales.
    constexpr float kSnap = 2.0f;
    // Texel scale error times the texture's size is the mismatch over the whole picture: 1999.3
    // pixels from a 2000 texel texture is off by 0.7 and snaps, while 4000 from 2560 is off by
    // 1440 and stays scaled.
    if (std::abs(perX - 1.0f) * static_cast<float>(tw) < kSnap &&
        std::abs(perY - 1.0f) * static_cast<float>(th) < kSnap)
        dst = SDL_FRect{std::round(dst.x), std::round(dst.y), static_cast<float>(src.w),
                        static_cast<float>(src.h)};
    // A solid picture replaces what is under it.
    const SDL_BlendMode blend =
        colour.a == 255 && art_->opaque(texture) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    list_->copy(texture, &src, dst, colour, blend, DrawList::tagOf(sprite.sprite()->name));
    ++drawn_;
    return true;
}

void WorldRenderer::drawSprite(const SpriteRenderer& sprite, const CameraView& view) {
    const Colour tint = sprite.colour();
    if (tint.a <= 0.0f)
        return;
    const auto quad = drawnCorners(sprite);
    std::array<glm::vec3, 4> v;
    float nearest = view.farClip();
    float farthest = 0.0f;
    for (int i = 0; i < 4; ++i) {
        v[static_cast<std::size_t>(i)] = view.toView(quad[static_cast<std::size_t>(i)]);
        nearest = std::min(nearest, v[static_cast<std::size_t>(i)].z);
        farthest = std::max(farthest, v[static_cast<std::size_t>(i)].z);
    }
    if (farthest < view.nearClip() || nearest > view.farClip())
        return;

    // SDL maps textures affinely; a quad seen at a slant is cut into cells small enough
    // that the art does not visibly bend.
    const float ratio = farthest / std::max(nearest, view.nearClip());
    // The ratio of farthest to nearest depth measures the slant. Depths 10 and 15 give 1.5, so 0.5
    // * 6 + 2 = 5 cells a side, 25 in all; a ratio of 2 or more reaches the limit of 8. Using at
    // least the near plane as divisor keeps a corner behind the camera from making the ratio
    // negative or infinite.
    const int cells =
        ratio < 1.08f ? 1 : std::clamp(static_cast<int>((ratio - 1.0f) * 6.0f) + 2, 2, 8);
    // The two reasons to mirror cancel out: a sprite with flipX set and seen from behind is drawn
    // unflipped.
    const bool flip = sprite.flipX != seenFromBehind(quad, view.position());
    const float u0 = flip ? 1.0f : 0.0f;
    const float u1 = flip ? 0.0f : 1.0f;
    const SDL_Color colour = palette::fromColour(tint);
    if (cells == 1 && !flip && nearest > view.nearClip() && drawAsCopy(sprite, v, view, colour))
        return;

    // These buffers are shared with drawParticles() and keep their capacity between sprites, so
    // each user has to empty them first.
    vertices_.clear();
    indices_.clear();
    // The bounds start inside out, so the first projected point sets both. They cover the clipped
    // shape only.
    glm::vec2 low(1e9f);
    glm::vec2 high(-1e9f);
    std::vector<ClipVertex> cell;
    std::vector<ClipVertex> clipped;
    auto lerpView = [&](float s, float t) {
        // s across (left to right), t up (bottom to top); the quad is flat, so this is exact.
        const glm::vec3 bottom = v[0] + (v[1] - v[0]) * s;
        const glm::vec3 top = v[3] + (v[2] - v[3]) * s;
        return bottom + (top - bottom) * t;
    };
    for (int cy = 0; cy < cells; ++cy) {
        for (int cx = 0; cx < cells; ++cx) {
            const float s0 = static_cast<float>(cx) / static_cast<float>(cells);
            const float s1 = static_cast<float>(cx + 1) / static_cast<float>(cells);
            const float t0 = static_cast<float>(cy) / static_cast<float>(cells);
            const float t1 = static_cast<float>(cy + 1) / static_cast<float>(cells);
            // Texture rows run downwards while t runs up the quad, hence 1 - t: the bottom edge, t
            // = 0, reads the art's last row.
            auto uv = [&](float s, float t) { return glm::vec2(u0 + (u1 - u0) * s, 1.0f - t); };
            cell = {{lerpView(s0, t0), uv(s0, t0)},
                    {lerpView(s1, t0), uv(s1, t0)},
                    {lerpView(s1, t1), uv(s1, t1)},
                    {lerpView(s0, t1), uv(s0, t1)}};
            // Clipping has to come before projection, since a point at or behind the eye has no
            // meaningful place on the screen. A cell wholly in front of the near plane comes back
            // empty.
            clipNear(cell, view.nearClip(), clipped);
            if (clipped.size() < 3)
                continue;
            const int base = static_cast<int>(vertices_.size());
            for (const auto& c : clipped) {
                const glm::vec2 p = view.viewToScreen(c.view);
                low = glm::min(low, p);
                high = glm::max(high, p);
                SDL_Vertex vertex{};
                vertex.position = SDL_FPoint{p.x, p.y};
                vertex.color = colour;
                vertex.tex_coord = SDL_FPoint{c.uv.x, c.uv.y};
                vertices_.push_back(vertex);
            }
            // A fan from the first corner, which works because a clipped cell stays convex. Five
            // corners give the triangles 0-1-2, 0-2-3 and 0-3-4, all offset by the cell's first
            // vertex.
            for (int k = 1; k + 1 < static_cast<int>(clipped.size()); ++k)
                indices_.insert(indices_.end(), {base, base + k, base + k + 1});
        }
    }
    if (indices_.empty())
        return;
    const glm::vec2 screen = view.screen();
    // Off the screen (the other place's things): no art is made or drawn for it.
    if (high.x < 0.0f || high.y < 0.0f || low.x > screen.x || low.y > screen.y)
        return;
    // The art is sized by what the quad covers on the screen. A quad cut close to the camera can
    // project to a huge size, so the request is held to twice the screen.
    const glm::vec2 extent = glm::min(high - low, screen * 2.0f);
    SDL_Texture* texture = art_->texture(sprite.sprite()->name, extent.x, extent.y);
    if (texture == nullptr)
        return;
    const std::uint64_t tag = DrawList::tagOf(sprite.sprite()->name);
    list_->geometry(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                    static_cast<int>(indices_.size()), SDL_BLENDMODE_BLEND, tag);
    ++drawn_;

    const auto emission = sprite.materialColour(SpriteRenderer::kEmissionColour);
    if (glows(emission)) {
        // The emission lights the art itself and sheds a soft halo around it.
        const SDL_Color e = emissionColour(*emission, tint.a);
        // The same shape is drawn again, so only the colours change; the positions and indices
        // from the first pass still hold.
        for (auto& vertex : vertices_)
            vertex.color = e;
        list_->geometry(texture, vertices_.data(), static_cast<int>(vertices_.size()),
                        indices_.data(), static_cast<int>(indices_.size()), SDL_BLENDMODE_ADD, tag);
        // A little more than half the longer side, so the halo reaches past the art: a 100 x 60
        // sprite gets a radius of 68, a dot 136 across.
        const float radius = std::max(high.x - low.x, high.y - low.y) * 0.68f;
        glow((low + high) * 0.5f, radius, emissionColour(*emission, tint.a * 0.45f));
    }
}

void WorldRenderer::drawText(const Text3D& text, const CameraView& view) {
    const auto at = view.project(text.transform().position());
    if (!at || at->z > view.farClip() || text.colour.a <= 0.0f)
        return;
    const float pixels = text.fontSize * view.pixelsPerUnit(at->z);
    // Checked before rounding, as lround has no defined result for infinity or NaN. Text under
    // five pixels would not be readable.
    if (!std::isfinite(pixels) || pixels < 5.0f)
        return;
    // Past the limit a label that comes closer stops growing. The margin below still uses the
    // uncapped size.
    const int px = std::min(static_cast<int>(std::lround(pixels)), TextRenderer::kMaxPixels);
    // A label whose point is farther off the screen than its size is not seen.
    const glm::vec2 screen = view.screen();
    const float margin = pixels * 8.0f;
    if (at->x < -margin || at->y < -margin || at->x > screen.x + margin ||
        at->y > screen.y + margin)
        return;
    const TextRenderer::Block block = text_->layout(text.text(), px, 0.0f, 0.0f, true, 1.0f);
    const SDL_Color colour = palette::fromColour(text.colour);
    // Light text gets a dark shade and dark text a white one, so the letters stand out from
    // whatever is behind them. The shade fades with the text's own alpha.
    const bool lightText = palette::lightness(colour) > 0.6f;
    const SDL_Color shade = lightText ? palette::withAlpha(palette::kInk, 0.45f * text.colour.a)
                                      : palette::withAlpha(palette::kWhite, 0.5f * text.colour.a);
    // Seven hundredths of the text size, 2.8 pixels at 40, but at least one pixel so that small
    // text keeps a visible edge.
    const float offset = std::max(1.0f, static_cast<float>(block.pixels) * 0.07f);
    float y = at->y - static_cast<float>(block.height()) * 0.5f;
    for (const auto& line : block.lines) {
        const auto shadow = text_->render(line.text, block.pixels, shade, true);
        const auto face = text_->render(line.text, block.pixels, colour, true);
        // A line without a face texture draws no shadow either, but y still moves on below, so the
        // other lines keep their places.
        if (face.texture != nullptr) {
            // Each line is centred by its own width, while the block as a whole is centred
            // vertically on the projected point. The shadow shares this x and is recorded first,
            // so the face covers it.
            const float x = at->x - static_cast<float>(face.width) * 0.5f;
            if (shadow.texture != nullptr) {
                const SDL_FRect s{x, y + offset, static_cast<float>(shadow.width),
                                  static_cast<float>(shadow.height)};
                list_->copy(shadow.texture, nullptr, s, DrawList::kWhite, SDL_BLENDMODE_BLEND,
                            DrawList::textTag(line.text, block.pixels, true, shade));
            }
            const SDL_FRect d{x, y, static_cast<float>(face.width),
                              static_cast<float>(face.height)};
            list_->copy(face.texture, nullptr, d, DrawList::kWhite, SDL_BLENDMODE_BLEND,
                        DrawList::textTag(line.text, block.pixels, true, colour));
        }
        y += static_cast<float>(block.lineHeight);
    }
    ++drawn_;
}

void WorldRenderer::drawParticles(const ParticleEffect& effect, const CameraView& view) {
    // The effect's own sprite when its art exists, else its renderer's, else a soft dot.
    const SpriteRenderer* material = effect.object().getComponent<SpriteRenderer>();
    std::string spriteName;
    if (effect.sprite)
        spriteName = effect.sprite->name;
    else if (material != nullptr && material->sprite())
        spriteName = material->sprite()->name;
    SDL_Texture* texture = nullptr;
    if (!spriteName.empty() && art_->available(spriteName)) {
        // One texture serves every particle, sized for the effect's own position; particles nearer
        // or farther scale it.
        const float px =
            effect.size * view.pixelsPerUnit(view.toView(effect.transform().position()).z);
        texture = art_->texture(spriteName, px, px);
    }
    if (texture == nullptr)
        texture = softDot();
    if (texture == nullptr)
        return;

    vertices_.clear();
    indices_.clear();
    const int count = std::clamp(effect.count, 0, kMaxParticles);
    for (int i = 0; i < count; ++i) {
        const auto p = particle(effect, i);
        if (!p || p->colour.a == 0)
            continue;
        const auto at = view.project(p->position);
        if (!at)
            continue;
        const float r = p->size * 0.5f * view.pixelsPerUnit(at->z);
        // Less than a pixel across, so not worth four vertices.
        if (r < 0.5f)
            continue;
        const int base = static_cast<int>(vertices_.size());
        // Built straight in screen space around the projected centre, so every particle faces the
        // camera however the effect is turned. The order is top-left, top-right, bottom-right,
        // bottom-left, and the texture corners below follow it.
        const float xs[4] = {at->x - r, at->x + r, at->x + r, at->x - r};
        const float ys[4] = {at->y - r, at->y - r, at->y + r, at->y + r};
        const float us[4] = {0, 1, 1, 0};
        const float vs[4] = {0, 0, 1, 1};
        for (int k = 0; k < 4; ++k) {
            SDL_Vertex vertex{};
            vertex.position = SDL_FPoint{xs[k], ys[k]};
            vertex.color = p->colour;
            vertex.tex_coord = SDL_FPoint{us[k], vs[k]};
            vertices_.push_back(vertex);
        }
        // Two triangles sharing a diagonal. The third particle drawn has base 8 and adds 8-9-10
        // and 8-10-11. Skipped particles add no vertices, so the base comes from the buffer's size
        // and not from i.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (indices_.empty())
        return;
    const std::uint64_t tag = DrawList::tagOf(spriteName);
    list_->geometry(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                    static_cast<int>(indices_.size()), SDL_BLENDMODE_BLEND, tag);
    // The glow belongs to the renderer on the same object; an effect without one has no glow, even
    // with a sprite of its own.
    const auto emission = material != nullptr
                              ? material->materialColour(SpriteRenderer::kEmissionColour)
                              : std::nullopt;
    if (glows(emission)) {
        for (auto& vertex : vertices_) {
            // Each particle's faded alpha is carried over to the glow. With one alpha for all, the
            // glow would stay at full strength until a particle vanished.
            const Uint8 a = vertex.color.a;
            vertex.color = emissionColour(*emission, 1.0f);
            vertex.color.a = a;
        }
        list_->geometry(texture, vertices_.data(), static_cast<int>(vertices_.size()),
                        indices_.data(), static_cast<int>(indices_.size()), SDL_BLENDMODE_ADD, tag);
    }
    // The whole effect counts as one thing drawn, however many particles it has.
    ++drawn_;
}

} // namespace greenrow
