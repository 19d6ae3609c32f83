// Art and text caches: art sizes round up to steps of 1.25x (never blurrier than asked,
// never a new raster per pixel of growth), and text comes from the game's rounded font at
// the real pixel size, wrapped to its box and shrunk to fit one that is too small.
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

TEST_F(ArtAndTextTest, ArtIsRasterisedOncePerSizeStep) {
    SvgArt svg(platform->renderer(), art, &log);
    SDL_Texture* first = svg.texture("maceta", 100, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(svg.texture("maceta", 104, 104), first);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
    EXPECT_GE(w, 104);
    EXPECT_LT(w, 130);
    SDL_Texture* larger = svg.texture("maceta", 200, 200);
    EXPECT_NE(larger, first);
    EXPECT_EQ(svg.cachedTextures(), 2u);
    EXPECT_FLOAT_EQ(svg.aspect("maceta"), 1.0f);
    EXPECT_TRUE(svg.available("maceta"));
    // Names never climb out of the art folder; missing art gives the placeholder.
    EXPECT_FALSE(svg.available("../maceta"));
    EXPECT_NE(svg.texture("nada", 50, 50), nullptr);
    EXPECT_EQ(svg.cachedTextures(), 2u);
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
