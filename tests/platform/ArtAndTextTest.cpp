// Art and text caches: art is rasterised at the size drawn (never blurrier than asked, and
// growing art gets a step of 1.25x of room, never a new raster per pixel of growth), and text comes
// from the game's rounded font at the real pixel size, wrapped to its box and shrunk to fit one
// that is too small.
#include "HeadlessSdl.hpp"
#include "platform/sdl/SvgArt.hpp"
#include "platform/sdl/TextRenderer.hpp"

#include <string>

namespace greenrow {
namespace {

class ArtAndTextTest : public HeadlessSdl {};

TEST(SvgArtSteps, EverySizeRoundsUpToAStepLessThanAQuarterLarger) {
    for (float pixels = 2.0f; pixels < 5000.0f; pixels *= 1.07f) {
        const float step = SvgArt::stepPixels(SvgArt::sizeStep(pixels));
        EXPECT_GE(step, pixels * 0.9999f) << pixels;
        EXPECT_LT(step, pixels * 1.25f) << pixels;
    }
    EXPECT_EQ(SvgArt::sizeStep(0.0f), 0);
    EXPECT_EQ(SvgArt::sizeStep(-3.0f), 0);
}

TEST_F(ArtAndTextTest, ArtIsRasterisedAtTheSizeDrawnAndGrowsAStepAtATime) {
    SvgArt svg(platform->renderer(), art, &log);
    auto width = [](SDL_Texture* texture) {
        int w = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
        return w;
    };
    SDL_Texture* first = svg.texture("maceta", 100, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(width(first), 100);
    // Less than a step smaller: the same raster.
    EXPECT_EQ(svg.texture("maceta", 90, 90), first);
    // Growing past it: a step of room, so growing on does not rasterise per pixel.
    SDL_Texture* grown = svg.texture("maceta", 104, 104);
    EXPECT_NE(grown, first);
    EXPECT_GE(width(grown), 104);
    EXPECT_LT(width(grown), 130);
    EXPECT_EQ(svg.texture("maceta", 108, 108), grown);
    EXPECT_EQ(svg.texture("maceta", 100, 100), first);
    // Far smaller: drawn at its own size again.
    SDL_Texture* small = svg.texture("maceta", 50, 50);
    EXPECT_EQ(width(small), 50);
    EXPECT_EQ(svg.cachedTextures(), 3u);
    EXPECT_FLOAT_EQ(svg.aspect("maceta"), 1.0f);
    EXPECT_TRUE(svg.available("maceta"));
    // Names never climb out of the art folder; missing art gives the placeholder.
    EXPECT_FALSE(svg.available("../maceta"));
    EXPECT_NE(svg.texture("nada", 50, 50), nullptr);
    EXPECT_EQ(svg.cachedTextures(), 3u);
}

TEST_F(ArtAndTextTest, TextUsesARoundedFontAtTheRealPixelSizeWrappedToItsBox) {
    TextRenderer text(platform->renderer(), &log);
    ASSERT_TRUE(text.ready());
    EXPECT_EQ(text.fontFamily(), "Comfortaa");
    // A 2400x1080 phone draws 36 reference pixels at 54: rendered at 54, not scaled up.
    const auto big = text.render("Berro", 54, SDL_Color{0, 0, 0, 255});
    ASSERT_NE(big.texture, nullptr);
    EXPECT_GE(big.height, 54);
    EXPECT_EQ(text.render("Berro", 54, SDL_Color{0, 0, 0, 255}).texture, big.texture);
    EXPECT_EQ(text.cachedTextures(), 1u);

    const std::string sentence = "Water your seedlings every day so they grow";
    const auto wrapped = text.layout(sentence, 24, 200.0f, 0.0f);
    EXPECT_GT(wrapped.lines.size(), 1u);
    EXPECT_EQ(wrapped.pixels, 24);
    for (const auto& line : wrapped.lines)
        EXPECT_LE(line.width, 200) << line.text;
    // Too short a box: the size comes down, though never below 60 %.
    const auto squeezed = text.layout(sentence, 24, 200.0f, 40.0f);
    EXPECT_LT(squeezed.pixels, 24);
    EXPECT_GE(squeezed.pixels, 14);
    EXPECT_EQ(text.layout("one\ntwo", 24, 0.0f, 0.0f).lines.size(), 2u);
}

} // namespace
} // namespace greenrow
