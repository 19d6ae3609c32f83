// DrawList: recording, comparing and playing back one frame's drawing.
#include "platform/sdl/DrawList.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace greenrow {

namespace {

bool sameColour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool near(float a, float b, float tolerance) {
    // Written so that a NaN never compares as near.
    return std::fabs(a - b) <= tolerance;
}

// Bounds of a command that draws all over the screen.
constexpr SDL_FRect kEverywhere{-1.0e6f, -1.0e6f, 2.0e6f, 2.0e6f};

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool nearRect(const SDL_FRect& a, const SDL_FRect& b, float tolerance) {
    return near(a.x, b.x, tolerance) && near(a.y, b.y, tolerance) && near(a.w, b.w, tolerance) &&
           near(a.h, b.h, tolerance);
}

} // namespace

// Hashes in the FNV-1a manner, each byte xored in before the multiply, so the order of the bytes
// counts. The salt changes the starting value, which lets the same content drawn in another style
// get another tag.
std::uint64_t DrawList::tagOf(std::string_view content, std::uint64_t salt) {
    std::uint64_t h = 1469598103934665603ull ^ (salt * 1099511628211ull);
    for (const char c : content) {
        // Without the cast, a char above 127 could be negative and its sign would spread over the
        // upper bits of the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t DrawList::textTag(std::string_view line, int pixels, bool bold, SDL_Color colour) {
    // The style is packed without overlap: colour in the low 32 bits, bold at bit 32, size from
    // bit 33 up. Bold opaque white at 16 pixels gives 0x21FFFFFFFF.
    const auto salt = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixels)) << 33) |
                      (static_cast<std::uint64_t>(bold ? 1 : 0) << 32) |
                      (static_cast<std::uint64_t>(colour.r) << 24) |
                      (static_cast<std::uint64_t>(colour.g) << 16) |
                      (static_cast<std::uint64_t>(colour.b) << 8) | colour.a;
    return tagOf(line, salt);
}

// Commands hold offsets into the vertex and index arrays, so all three are emptied together, and
// both counters start again with them. The immediate renderer stays set.
void DrawList::clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    textureUses_ = 0;
    targets_ = 0;
}

void DrawList::push(const Command& command, bool borrowed) {
    commands_.push_back(command);
    if (command.kind == Kind::Target)
        ++targets_;
    // Only commands that draw from a texture count as a use; switching the target to one does not,
    // nor does a copy the caller marks as not borrowed.
    if (borrowed && command.texture != nullptr &&
        (command.kind == Kind::Copy || command.kind == Kind::Geometry))
        ++textureUses_;
    // Sending comes after recording, since send reads the geometry back from this list. It
    // bypasses sendClipped and the skipping of hidden commands, which belong to replay.
    if (immediate_ != nullptr)
        send(immediate_, command);
}

void DrawList::fill(SDL_Color colour) {
    Command c;
    c.kind = Kind::Fill;
    c.colour = colour;
    c.bounds = kEverywhere;
    push(c, true);
}

void DrawList::geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                        const int* indices, int indexCount, SDL_BlendMode blend,
                        std::uint64_t tag) {
    // This also protects the read of the first vertex for the bounds below.
    if (vertexCount <= 0)
        return;
    Command c;
    c.kind = Kind::Geometry;
    c.texture = texture;
    c.blend = blend;
    c.tag = tag;
    // Offsets are kept instead of pointers because the arrays may move as later commands grow
    // them.
    c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    c.vertexCount = static_cast<std::uint32_t>(vertexCount);
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    // Indices stay relative to this command's own first vertex, as send passes the vertex array
    // from there. The same shape therefore has the same indices wherever it lands in the list.
    if (indices != nullptr && indexCount > 0) {
        c.indexCount = static_cast<std::uint32_t>(indexCount);
        indices_.insert(indices_.end(), indices, indices + indexCount);
    }
    // The box round the vertices is what compare marks as changed: corners (10, 5), (30, 5) and
    // (20, 25) give x 10, y 5, width 20, height 20.
    float l = vertices[0].position.x;
    float t = vertices[0].position.y;
    float r = l;
    float b = t;
    for (int i = 1; i < vertexCount; ++i) {
        l = std::min(l, vertices[i].position.x);
        t = std::min(t, vertices[i].position.y);
        r = std::max(r, vertices[i].position.x);
        b = std::max(b, vertices[i].position.y);
    }
    c.bounds = SDL_FRect{l, t, r - l, b - t};
    push(c, true);
}

void DrawList::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color mod,
                    SDL_BlendMode blend, std::uint64_t tag, bool borrowed) {
    if (texture == nullptr)
        return;
    Command c;
    c.kind = Kind::Copy;
    c.texture = texture;
    c.colour = mod;
    c.blend = blend;
    c.tag = tag;
    c.dst = dst;
    c.bounds = dst;
    // The rectangle is copied, so the caller's pointer need not outlive the call. Without one, the
    // whole texture is drawn.
    c.hasRect = src != nullptr;
    if (src != nullptr)
        c.rect = *src;
    push(c, borrowed);
}

void DrawList::fillRect(const SDL_FRect& rect, SDL_Color colour, SDL_BlendMode blend) {
    Command c;
    c.kind = Kind::FillRect;
    c.dst = rect;
    c.bounds = rect;
    c.colour = colour;
    c.blend = blend;
    push(c, true);
}

void DrawList::clip(const SDL_Rect* rect) {
    Command c;
    c.kind = Kind::Clip;
    // Keeps "no clip" apart from an empty clip: the first lets everything through, the second
    // shows nothing.
    c.hasRect = rect != nullptr;
    if (rect != nullptr)
        c.rect = *rect;
    push(c, true);
}

void DrawList::target(SDL_Texture* texture) {
    Command c;
    c.kind = Kind::Target;
    c.texture = texture;
    push(c, true);
}

void DrawList::sendClipped(SDL_Renderer* r, const Command& c, const SDL_Rect* clip) const {
    // A column stretched across (a gradient, a shape's middle) is cut to the clip here:
    // SDL would cut its source in proportion and could start it a row off.
    const bool column = c.kind == Kind::Copy && c.hasRect && c.rect.w == 1 &&
                        static_cast<float>(c.rect.h) == c.dst.h && c.dst.y == std::floor(c.dst.y);
    // Only a source one pixel wide, drawn at its own height from a whole row, is cut by hand. Each
    // source row then matches one screen row, and cutting the sides leaves the source column as it
    // is.
    if (!column || clip == nullptr) {
        send(r, c);
        return;
    }
    const float top = std::max(c.dst.y, static_cast<float>(clip->y));
    const float bottom = std::min(c.dst.y + c.dst.h, static_cast<float>(clip->y + clip->h));
    const float left = std::max(c.dst.x, static_cast<float>(clip->x));
    const float right = std::min(c.dst.x + c.dst.w, static_cast<float>(clip->x + clip->w));
    if (bottom <= top || right <= left)
        return;
    // The source moves by as many rows as the top was cut. A 40-row column at y 100 under a clip
    // from 110 to 130 starts 10 rows into its source and draws 20 rows.
    Command cut = c;
    cut.rect.y = c.rect.y + static_cast<int>(top - c.dst.y);
    cut.rect.h = static_cast<int>(bottom - top);
    cut.dst = SDL_FRect{left, top, right - left, bottom - top};
    send(r, cut);
}

// Works on the rule that textures rest at blend mode BLEND with a white, opaque modulation. A copy
// sets only what differs from that, so each case must put back what it changed or the next user of
// the texture would inherit it.
void DrawList::send(SDL_Renderer* r, const Command& c) const {
    switch (c.kind) {
    case Kind::Fill:
        SDL_SetRenderDrawColor(r, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_RenderClear(r);
        break;
    case Kind::Geometry: {
        if (c.texture != nullptr)
            SDL_SetTextureBlendMode(c.texture, c.blend);
        // Immediate commands are sent while their vertices are the newest recorded.
        SDL_RenderGeometry(r, c.texture, vertices_.data() + c.firstVertex,
                           static_cast<int>(c.vertexCount),
                           c.indexCount > 0 ? indices_.data() + c.firstIndex : nullptr,
                           static_cast<int>(c.indexCount));
        if (c.texture != nullptr && c.blend != SDL_BLENDMODE_BLEND)
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        break;
    }
    case Kind::Copy: {
        const bool modulated = !sameColour(c.colour, kWhite);
        if (modulated) {
            SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
            SDL_SetTextureAlphaMod(c.texture, c.colour.a);
        }
        if (c.blend != SDL_BLENDMODE_BLEND)
            SDL_SetTextureBlendMode(c.texture, c.blend);
        SDL_RenderCopyF(r, c.texture, c.hasRect ? &c.rect : nullptr, &c.dst);
        if (modulated) {
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
        }
        if (c.blend != SDL_BLENDMODE_BLEND)
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        break;
    }
    case Kind::FillRect:
        SDL_SetRenderDrawBlendMode(r, c.blend);
        SDL_SetRenderDrawColor(r, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_RenderFillRectF(r, &c.dst);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        break;
    case Kind::Clip:
        if (c.hasRect && (c.rect.w <= 0 || c.rect.h <= 0)) {
            // SDL takes an empty clip for none at all; a pixel off the target shows nothing.
            const SDL_Rect nowhere{-2, -2, 1, 1};
            SDL_RenderSetClipRect(r, &nowhere);
        } else {
            SDL_RenderSetClipRect(r, c.hasRect ? &c.rect : nullptr);
        }
        break;
    case Kind::Target:
        SDL_SetRenderTarget(r, c.texture);
        break;
    }
}

// Clips and targets are left out because they change state for later commands: they must still be
// sent when the drawing around them is skipped.
bool DrawList::draws(const Command& c) {
    return c.kind == Kind::Fill || c.kind == Kind::Geometry || c.kind == Kind::Copy ||
           c.kind == Kind::FillRect;
}

// Errs towards false, since a wrong true would leave out drawing that still shows. Geometry never
// counts, and a copy or rectangle counts only when it replaces pixels without blending.
bool DrawList::covers(const Command& c, const SDL_Rect* clip, const SDL_Rect& area) {
    const auto contains = [&](const SDL_Rect& r) {
        return r.x <= area.x && r.y <= area.y && r.x + r.w >= area.x + area.w &&
               r.y + r.h >= area.y + area.h;
    };
    if (c.kind == Kind::Fill)
        return clip == nullptr || contains(*clip); // clearing fills the clip, or everything
    if ((c.kind != Kind::Copy && c.kind != Kind::FillRect) || c.blend != SDL_BLENDMODE_NONE)
        return false;
    if (clip != nullptr && !contains(*clip))
        return false;
    // Whole pixels as SDL's software renderer takes them (cut towards zero), and as given.
    const SDL_Rect cut{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y),
                       static_cast<int>(c.dst.w), static_cast<int>(c.dst.h)};
    // Both tests are needed. For an area from 10 to 100, a span from 9.5 with width 90.5 reaches
    // 100 as given but only 99 when cut; one from 10.5 with width 90 passes when cut but starts
    // late as given.
    return contains(cut) && c.dst.x <= static_cast<float>(area.x) &&
           c.dst.y <= static_cast<float>(area.y) &&
           c.dst.x + c.dst.w >= static_cast<float>(area.x + area.w) &&
           c.dst.y + c.dst.h >= static_cast<float>(area.y + area.h);
}

// Finds the last command on the screen that covers the area, as everything drawn there earlier is
// painted over. With none it returns 0, and nothing is skipped.
std::size_t DrawList::firstShown(const SDL_Rect& area) const {
    std::size_t first = 0;
    const SDL_Rect* clip = nullptr;
    bool onScreen = true;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.kind == Kind::Clip) {
            clip = c.hasRect ? &c.rect : nullptr;
        } else if (c.kind == Kind::Target) {
            clip = nullptr;
            onScreen = c.texture == nullptr;
        } else if (onScreen && covers(c, clip, area)) {
            first = i;
        }
    }
    return first;
}

void DrawList::replay(SDL_Renderer* renderer, const SDL_Rect* area) const {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // What a later solid command paints over on the screen is not drawn at all (a clear and
    // a sky under an opaque background); what is drawn into textures always is.
    SDL_Rect whole{0, 0, 0, 0};
    // Drawing coordinates count from the viewport's corner, so only its size matters here.
    SDL_RenderGetViewport(renderer, &whole);
    whole.x = 0;
    whole.y = 0;
    const std::size_t first = firstShown(area != nullptr ? *area : whole);
    bool onScreen = true;
    // This also keeps track of the current target, so it must be called once for every command, in
    // order and ahead of any other skip.
    const auto hidden = [&](std::size_t i, const Command& c) {
        if (c.kind == Kind::Target)
            onScreen = c.texture == nullptr;
        return i < first && onScreen && draws(c);
    };
    if (area == nullptr) {
        const SDL_Rect* clip = nullptr;
        for (std::size_t i = 0; i < commands_.size(); ++i) {
            const Command& c = commands_[i];
            if (c.kind == Kind::Clip)
                clip = c.hasRect ? &c.rect : nullptr;
            else if (c.kind == Kind::Target)
                clip = nullptr;
            if (!hidden(i, c))
                sendClipped(renderer, c, clip);
        }
        return;
    }
    // Every clip is narrowed to the area; where nothing of a clip is left, nothing is drawn
    // (an empty clip rectangle would clip nothing at all).
    auto narrowed = [&](const SDL_Rect* clip, SDL_Rect& out) {
        if (clip == nullptr) {
            out = *area;
            return true;
        }
        return SDL_IntersectRect(clip, area, &out) == SDL_TRUE;
    };
    SDL_Rect clip{};
    // The area applies from the start, before the list sets any clip of its own.
    bool visible = narrowed(nullptr, clip);
    SDL_RenderSetClipRect(renderer, &clip);
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (hidden(i, c))
            continue;
        if (c.kind == Kind::Clip) {
            visible = narrowed(c.hasRect ? &c.rect : nullptr, clip);
            if (visible)
                SDL_RenderSetClipRect(renderer, &clip);
            continue;
        }
        if (!visible)
            continue;
        if (c.kind == Kind::Fill) {
            // Clearing ignores the clip: the area is filled instead.
            Command fill = c;
            fill.kind = Kind::FillRect;
            // Replaces the pixels, alpha included, as a clear would; blending would let the old
            // picture through a translucent colour.
            fill.blend = SDL_BLENDMODE_NONE;
            fill.dst = SDL_FRect{static_cast<float>(clip.x), static_cast<float>(clip.y),
                                 static_cast<float>(clip.w), static_cast<float>(clip.h)};
            send(renderer, fill);
            continue;
        }
        sendClipped(renderer, c, &clip);
    }
    // Lifts the area's clip so that it does not confine what the caller draws next.
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Offsets into the arrays are not compared, since the same shape may sit elsewhere after an
// earlier one grew. Textures are compared by address, so new content in the same texture is
// noticed only through its tag.
bool DrawList::sameCommand(const Command& a, const DrawList& other, const Command& b,
                           float tolerance) const {
    if (a.kind != b.kind || a.hasRect != b.hasRect || a.blend != b.blend ||
        !sameColour(a.colour, b.colour) || a.texture != b.texture || a.tag != b.tag ||
        a.vertexCount != b.vertexCount || a.indexCount != b.indexCount ||
        !nearRect(a.dst, b.dst, tolerance) || (a.hasRect && !sameRect(a.rect, b.rect)))
        return false;
    if (a.indexCount > 0 &&
        std::memcmp(indices_.data() + a.firstIndex, other.indices_.data() + b.firstIndex,
                    a.indexCount * sizeof(int)) != 0)
        return false;
    // Texture coordinates are held to a pixel of a large texture at most.
    const float uvTolerance = tolerance > 0.0f ? 1.0f / 1024.0f : 0.0f;
    for (std::uint32_t i = 0; i < a.vertexCount; ++i) {
        const SDL_Vertex& va = vertices_[a.firstVertex + i];
        const SDL_Vertex& vb = other.vertices_[b.firstVertex + i];
        if (!sameColour(va.color, vb.color) || !near(va.position.x, vb.position.x, tolerance) ||
            !near(va.position.y, vb.position.y, tolerance) ||
            !near(va.tex_coord.x, vb.tex_coord.x, uvTolerance) ||
            !near(va.tex_coord.y, vb.tex_coord.y, uvTolerance))
            return false;
    }
    return true;
}

DrawList::Difference DrawList::compare(const DrawList& other, float tolerance) const {
    Difference d;
    // Commands are paired by position, so with another count the pairs mean nothing and the whole
    // frame counts as changed.
    if (commands_.size() != other.commands_.size()) {
        d.same = false;
        d.whole = true;
        return d;
    }
    float l = 0.0f;
    float t = 0.0f;
    float r = 0.0f;
    float b = 0.0f;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& a = commands_[i];
        const Command& o = other.commands_[i];
        if (sameCommand(a, other, o, tolerance))
            continue;
        // A command of another kind, or a changed clip or target, changes what follows.
        if (a.kind != o.kind || a.kind == Kind::Clip || a.kind == Kind::Target ||
            a.kind == Kind::Fill) {
            d.same = false;
            d.whole = true;
            return d;
        }
        // Both boxes are needed: the old place must be repainted where a shape left it, and the
        // new one where it arrived.
        for (const SDL_FRect& box : {a.bounds, o.bounds}) {
            // The first box sets the edges outright; merging it with the zeros above would stretch
            // the area to the top left corner.
            if (d.same) {
                l = box.x;
                t = box.y;
                r = box.x + box.w;
                b = box.y + box.h;
            } else {
                l = std::min(l, box.x);
                t = std::min(t, box.y);
                r = std::max(r, box.x + box.w);
                b = std::max(b, box.y + box.h);
            }
            d.same = false;
        }
    }
    // Edges that are not finite cannot be turned into whole pixels, so the whole frame is redrawn.
    if (!d.same && !(std::isfinite(l) && std::isfinite(t) && std::isfinite(r) && std::isfinite(b)))
        d.whole = true;
    else if (!d.same) {
        // Whole pixels, and two more all round for what a rim or filter reaches.
        const auto clampi = [](float v) { return std::clamp(v, -1.0e6f, 1.0e6f); };
        // A shape moving from x 10..30 to 50..70 merges to 10..70, which becomes 8..72 with the
        // margin: a width of 64.
        const int x0 = static_cast<int>(std::floor(clampi(l))) - 2;
        const int y0 = static_cast<int>(std::floor(clampi(t))) - 2;
        const int x1 = static_cast<int>(std::ceil(clampi(r))) + 2;
        const int y1 = static_cast<int>(std::ceil(clampi(b))) + 2;
        d.area = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return d;
}

} // namespace greenrow
