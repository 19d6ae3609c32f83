// SvgArt's sizes: a picture's proportions come from its root element without rasterising,
// and they are the very size the rasteriser gives it (every shipped picture, and the units
// and view boxes art may use); what cannot be read so is left to the rasteriser.
#include "platform/sdl/SvgArt.hpp"

#include "HeadlessSdl.hpp"

#include <SDL_image.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace greenrow {
namespace {

std::optional<glm::ivec2> rasterisedSize(const std::string& svg) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (surface == nullptr)
        return std::nullopt;
    const glm::ivec2 size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

TEST(SvgArtSize, EveryShippedPictureDeclaresTheSizeItIsRasterisedAt) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GREENROW_DATA_DIR "/art")) {
        if (entry.path().extension() != ".svg")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string svg(std::istreambuf_iterator<char>(in), {});
        const auto declared = SvgArt::declaredSize(svg);
        ASSERT_TRUE(declared) << entry.path();
        EXPECT_EQ(declared, rasterisedSize(svg)) << entry.path();
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
}

TEST(SvgArtSize, UnitsAndViewBoxesReadAsTheRasteriserReadsThem) {
    const char* declared[] = {
        "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32'/>",
        "<?xml version='1.0'?>\n<svg\n  height = \"20.5px\" width=\"10.2\"><rect/></svg>",
        "<svg width='72pt' height='1in'></svg>",
        "<svg width='25.4mm' height='2cm' viewBox='0 0 5 5'></svg>",
        "<svg viewBox='0 0 300 150'></svg>",
        "<svg viewBox='-10,-10,40.5,20'></svg>",
        "<svg width='50' viewBox='0 0 300 150'></svg>",
        "<svg stroke-width='3' width='40' height='30'></svg>",
    };
    for (const std::string svg : declared) {
        const auto size = SvgArt::declaredSize(svg);
        ASSERT_TRUE(size) << svg;
        EXPECT_EQ(size, rasterisedSize(svg)) << svg;
    }
    // Left to the rasteriser: no size at all, sizes relative to something else, and files
    // that are not one svg picture.
    const char* undeclared[] = {
        "<svg><rect width='10' height='10'/></svg>",
        "<svg width='50%' height='50%' viewBox='0 0 10 10'></svg>",
        "<svg width='2em' height='2em'></svg>",
        "<svg width='0' height='0'></svg>",
        "<svg width='10' height='10'><svg width='20' height='20'/></svg>",
        "not a picture",
        "<svg width='10' height='10'",
    };
    for (const std::string svg : undeclared)
        EXPECT_FALSE(SvgArt::declaredSize(svg)) << svg;
}

} // namespace
} // namespace greenrow
