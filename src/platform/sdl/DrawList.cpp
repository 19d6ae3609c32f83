// DrawList: recording, comparing and playing back one frame's drawing.
#include "platform/sdl/DrawList.hpp"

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

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool nearRect(const SDL_FRect& a, const SDL_FRect& b, float tolerance) {
    return near(a.x, b.x, tolerance) && near(a.y, b.y, tolerance) && near(a.w, b.w, tolerance) &&
           near(a.h, b.h, tolerance);
}

} // namespace

std::uint64_t DrawList::tagOf(std::string_view content, std::uint64_t salt) {
    std::uint64_t h = 1469598103934665603ull ^ (salt * 1099511628211ull);
    for (const char c : content) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t DrawList::textTag(std::string_view line, int pixels, bool bold, SDL_Color colour) {
    const auto salt = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixels)) << 33) |
                      (static_cast<std::uint64_t>(bold ? 1 : 0) << 32) |
                      (static_cast<std::uint64_t>(colour.r) << 24) |
                      (static_cast<std::uint64_t>(colour.g) << 16) |
                      (static_cast<std::uint64_t>(colour.b) << 8) | colour.a;
    return tagOf(line, salt);
}

void DrawList::clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    textureUses_ = 0;
}

void DrawList::push(const Command& command, bool borrowed) {
    commands_.push_back(command);
    if (borrowed && command.texture != nullptr &&
        (command.kind == Kind::Copy || command.kind == Kind::Geometry))
        ++textureUses_;
    if (immediate_ != nullptr)
        send(immediate_, command);
}

void DrawList::fill(SDL_Color colour) {
    Command c;
    c.kind = Kind::Fill;
    c.colour = colour;
    push(c, true);
}

void DrawList::geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                        const int* indices, int indexCount, SDL_BlendMode blend,
                        std::uint64_t tag) {
    if (vertexCount <= 0)
        return;
    Command c;
    c.kind = Kind::Geometry;
    c.texture = texture;
    c.blend = blend;
    c.tag = tag;
    c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    c.vertexCount = static_cast<std::uint32_t>(vertexCount);
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    if (indices != nullptr && indexCount > 0) {
        c.indexCount = static_cast<std::uint32_t>(indexCount);
        indices_.insert(indices_.end(), indices, indices + indexCount);
    }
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
    c.hasRect = src != nullptr;
    if (src != nullptr)
        c.rect = *src;
    push(c, borrowed);
}

void DrawList::fillRect(const SDL_FRect& rect, SDL_Color colour, SDL_BlendMode blend) {
    Command c;
    c.kind = Kind::FillRect;
    c.dst = rect;
    c.colour = colour;
    c.blend = blend;
    push(c, true);
}

void DrawList::clip(const SDL_Rect* rect) {
    Command c;
    c.kind = Kind::Clip;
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
        SDL_RenderSetClipRect(r, c.hasRect ? &c.rect : nullptr);
        break;
    case Kind::Target:
        SDL_SetRenderTarget(r, c.texture);
        break;
    }
}

void DrawList::replay(SDL_Renderer* renderer) const {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const Command& c : commands_)
        send(renderer, c);
}

bool DrawList::sameAs(const DrawList& other, float tolerance) const {
    if (commands_.size() != other.commands_.size() || vertices_.size() != other.vertices_.size() ||
        indices_.size() != other.indices_.size())
        return false;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& a = commands_[i];
        const Command& b = other.commands_[i];
        if (a.kind != b.kind || a.hasRect != b.hasRect || a.blend != b.blend ||
            !sameColour(a.colour, b.colour) || a.texture != b.texture || a.tag != b.tag ||
            a.vertexCount != b.vertexCount || a.indexCount != b.indexCount ||
            !nearRect(a.dst, b.dst, tolerance) || (a.hasRect && !sameRect(a.rect, b.rect)))
            return false;
    }
    if (!indices_.empty() &&
        std::memcmp(indices_.data(), other.indices_.data(), indices_.size() * sizeof(int)) != 0)
        return false;
    // Texture coordinates are held to a pixel of a large texture at most.
    const float uvTolerance = tolerance > 0.0f ? 1.0f / 1024.0f : 0.0f;
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const SDL_Vertex& a = vertices_[i];
        const SDL_Vertex& b = other.vertices_[i];
        if (!sameColour(a.color, b.color) || !near(a.position.x, b.position.x, tolerance) ||
            !near(a.position.y, b.position.y, tolerance) ||
            !near(a.tex_coord.x, b.tex_coord.x, uvTolerance) ||
            !near(a.tex_coord.y, b.tex_coord.y, uvTolerance))
            return false;
    }
    return true;
}

} // namespace greenrow
