// ScreenRect: a rectangle in screen pixels, top-left origin, y growing downwards (as SDL
// draws), with the few operations layout and hit testing need.
#pragma once

#include <algorithm>
#include <glm/glm.hpp>

namespace greenrow {

struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    glm::vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool empty() const { return w <= 0.0f || h <= 0.0f; }

    ScreenRect moved(float dx, float dy) const { return {x + dx, y + dy, w, h}; }
    // Grown by `d` on every side (shrunk when negative, never below zero size).
    ScreenRect grown(float d) const {
        const float dw = std::max(-w * 0.5f, d);
        const float dh = std::max(-h * 0.5f, d);
        return {x - dw, y - dh, w + 2.0f * dw, h + 2.0f * dh};
    }
    ScreenRect intersect(const ScreenRect& o) const {
        const float l = std::max(x, o.x);
        const float t = std::max(y, o.y);
        const float r = std::min(right(), o.right());
        const float b = std::min(bottom(), o.bottom());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }
    bool operator==(const ScreenRect&) const = default;
};

} // namespace greenrow
