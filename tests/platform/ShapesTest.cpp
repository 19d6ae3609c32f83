// Shapes drawn from cached textures: the parts a caller covers with something opaque are
// left out without changing a pixel of the result, a shape is the same wherever it comes
// from the cache, and a wide shape looks like the same shape drawn narrow enough to be
// filled as triangles.
#include "platform/sdl/Shapes.hpp"

#include "HeadlessSdl.hpp"
#include "platform/sdl/DrawList.hpp"

#include <cstdlib>
#include <vector>

namespace greenrow {
namespace {

bool same(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b)
            return false;
    return true;
}

class ShapesTest : public HeadlessSdl {
protected:
    std::vector<Rgba> screen(int x, int y, int w, int h) const {
        std::vector<Rgba> out;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                out.push_back(pixel(i, j));
        return out;
    }

    void clear() {
        SDL_SetRenderDrawColor(platform->renderer(), 90, 140, 200, 255);
        SDL_RenderClear(platform->renderer());
    }

    // A panel as the interface draws one: shadow, edge, face.
    void panel(Shapes& shapes, const ScreenRect& rect, bool skipCovered) {
        const SDL_Color edge{214, 196, 160, 255};
        const SDL_Color top{255, 250, 236, 255};
        const SDL_Color bottom{250, 238, 212, 255};
        const ScreenRect face{rect.x + 3, rect.y + 3, rect.w - 6, rect.h - 8};
        const ScreenRect underFace =
            skipCovered ? Shapes::opaquePart(face, 23.0f, top, bottom) : ScreenRect{};
        const ScreenRect underEdge =
            skipCovered ? Shapes::opaquePart(rect, 26.0f, edge, edge) : ScreenRect{};
        shapes.shadow(rect.moved(0, 7), 26.0f, 22.0f, SDL_Color{40, 60, 40, 70}, underEdge);
        shapes.roundedRect(rect, 26.0f, edge, underFace);
        shapes.roundedRect(face, 23.0f, top, bottom);
    }
};

TEST_F(ShapesTest, LeavingOutWhatIsCoveredChangesNoPixel) {
    DrawList list;
    Shapes shapes(platform->renderer(), list);
    const ScreenRect rect{100.3f, 80.6f, 600.0f, 420.5f};
    std::size_t commands[2] = {};
    std::vector<Rgba> pictures[2];
    for (const bool skip : {false, true}) {
        list.clear();
        panel(shapes, rect, skip);
        commands[skip] = list.commands();
        clear();
        list.replay(platform->renderer());
        SDL_RenderFlush(platform->renderer());
        pictures[skip] = screen(80, 60, 640, 470);
    }
    EXPECT_TRUE(same(pictures[0], pictures[1]));
    // The middles of the shadow and the edge are each drawn as two strips of runs, not one.
    EXPECT_GT(commands[1], commands[0]);
}

TEST_F(ShapesTest, WhatASolidCopyPaintsOverIsNotDrawnAndNoPixelChanges) {
    SDL_Renderer* r = platform->renderer();
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
    ASSERT_NE(target, nullptr);
    DrawList list;
    Shapes shapes(r, list);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    const auto fw = static_cast<float>(w);
    const auto fh = static_cast<float>(h);
    // Drawn into a texture first: kept, whatever covers the screen later.
    list.target(target);
    list.fill(SDL_Color{200, 40, 40, 255});
    list.target(nullptr);
    list.fill(SDL_Color{10, 10, 10, 255});
    shapes.gradient({0.0f, 0.0f, fw, fh}, SDL_Color{0, 0, 255, 255}, SDL_Color{0, 255, 0, 255});
    list.fillRect({-0.5f, -0.5f, fw + 1.0f, fh + 1.0f}, SDL_Color{90, 90, 90, 255},
                  SDL_BLENDMODE_NONE); // solid over all: everything before is hidden
    list.copy(target, nullptr, SDL_FRect{20.0f, 30.0f, 64.0f, 64.0f});
    clear();
    list.replay(r);
    SDL_RenderFlush(r);
    EXPECT_EQ(pixel(5, 5).r, 90);
    EXPECT_EQ(pixel(40, 50).r, 200); // the texture holds what was drawn into it
    EXPECT_EQ(pixel(40, 50).g, 40);
    // A part of the screen drawn again: the same.
    const SDL_Rect area{10, 20, 100, 100};
    clear();
    list.replay(r, &area);
    SDL_RenderFlush(r);
    EXPECT_EQ(pixel(15, 25).r, 90);
    EXPECT_EQ(pixel(40, 50).r, 200);
    SDL_DestroyTexture(target);
}

TEST_F(ShapesTest, AWideShapeMatchesTheSameShapeFilledAsTriangles) {
    DrawList list;
    Shapes shapes(platform->renderer(), list);
    // Too narrow for a cached middle: triangles. Its left and right halves are the ends
    // of a wide one at the same place within a pixel.
    const float x = 200.25f;
    const float y = 100.5f;
    const SDL_Color top{120, 200, 130, 255};
    const SDL_Color bottom{70, 150, 80, 255};
    auto draw = [&](float w) {
        list.clear();
        shapes.roundedRect({x, y, w, 60.0f}, 22.0f, top, bottom);
        shapes.shadow({x, y + 200.0f, w, 60.0f}, 22.0f, 14.0f, SDL_Color{30, 50, 30, 90});
        clear();
        list.replay(platform->renderer());
        SDL_RenderFlush(platform->renderer());
    };
    draw(50.0f);
    const auto narrowLeft = screen(185, 90, 25, 300);
    const auto narrowRight = screen(226, 90, 30, 300);
    draw(450.0f);
    const auto wideLeft = screen(185, 90, 25, 300);
    const auto wideRight = screen(626, 90, 30, 300);
    auto close = [](const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
        int far = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i].r - b[i].r) > 24 || std::abs(a[i].g - b[i].g) > 24 ||
                std::abs(a[i].b - b[i].b) > 24)
                ++far;
        return far;
    };
    // Only some of the rim's pixels (the arcs are polygons as triangles) differ by more
    // than a tenth of the range.
    EXPECT_LE(close(narrowLeft, wideLeft), 40);
    EXPECT_LE(close(narrowRight, wideRight), 40);

    // Drawn again, the wide one comes from the cache and is the same.
    const std::size_t cached = shapes.cachedTextures();
    draw(450.0f);
    EXPECT_EQ(shapes.cachedTextures(), cached);
    EXPECT_TRUE(same(screen(185, 90, 25, 300), wideLeft));
}

} // namespace
} // namespace greenrow
