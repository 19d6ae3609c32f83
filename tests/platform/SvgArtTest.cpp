// SvgArt's sizes and its raster cache. A picture's proportions come from its root element
// without rasterising, and they are the very size the rasteriser gives it (every shipped
// picture, and the units and view boxes art may use); what cannot be read so is left to the
// rasteriser. Kept rasters: a second start reads them back with the same pixels, a changed
// picture is rasterised again, a damaged entry is ignored quietly and rewritten, a raster
// comes back in the pixel format it was kept in, the older format's entries are neither read
// nor kept, and a folder that cannot be written only costs the rasterising.
#include "platform/sdl/SvgArt.hpp"

#include "HeadlessSdl.hpp"
#include "platform/sdl/RasterCache.hpp"

#include <SDL_image.h>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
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

TEST(SvgArtOpaque, APictureFillingItsRectangleIsSquaredUpAndNoOtherIs) {
    // 4x3 pictures: every pixel solid but the ones named, which get the alpha given.
    struct Case {
        const char* what;
        std::vector<std::pair<int, Uint8>> soft; // pixel index, alpha
        bool opaque;
    };
    const Case cases[] = {
        {"solid", {}, true},
        {"a last row rounded up, more than half covered", {{8, 214}, {9, 200}, {11, 129}}, true},
        {"a rim pixel under half covered", {{3, 100}}, false},
        {"a see-through pixel inside", {{5, 0}}, false},
    };
    for (const Case& c : cases) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        auto* px = static_cast<Uint32*>(s->pixels); // pitch is 16 for 4 pixels
        for (int i = 0; i < 12; ++i)
            px[i] = SDL_MapRGBA(s->format, 10, 20, 30, 255);
        for (const auto& [index, alpha] : c.soft)
            px[index] = SDL_MapRGBA(s->format, 10, 20, 30, alpha);
        const std::vector<Uint32> before(px, px + 12);
        EXPECT_EQ(SvgArt::squareUp(s), c.opaque) << c.what;
        for (int i = 0; i < 12; ++i) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(px[i], s->format, &r, &g, &b, &a);
            EXPECT_EQ(r, 10) << c.what;
            if (c.opaque)
                EXPECT_EQ(a, 255) << c.what << " pixel " << i;
            else
                EXPECT_EQ(px[i], before[static_cast<std::size_t>(i)]) << c.what << " untouched";
        }
        SDL_FreeSurface(s);
    }
}

class RasterCacheTest : public HeadlessSdl {
protected:
    void SetUp() override {
        HeadlessSdl::SetUp();
        cache = art.string() + "-cache";
        std::filesystem::remove_all(cache);
        writeArt("hoja", square("#3080ff"));
    }
    void TearDown() override {
        std::filesystem::remove_all(cache);
        HeadlessSdl::TearDown();
    }

    static std::string square(const std::string& colour) {
        return "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32'>"
               "<rect width='64' height='32' rx='9' fill='" +
               colour + "'/></svg>";
    }

    // A start: the picture drawn at 90x45 in the top left corner; what was drawn there.
    struct Start {
        int rasterised = 0;
        int readFromCache = 0;
        int prefetched = 0;
        Rgba centre;
        Rgba corner;
    };
    Start start() {
        // As the game starts: the last first frame's rasters decoded aside.
        RasterCache rasters(cache, &log);
        rasters.prefetch();
        SvgArt svg(platform->renderer(), art, &log, &rasters);
        SDL_SetRenderDrawColor(platform->renderer(), 0, 0, 0, 255);
        SDL_RenderClear(platform->renderer());
        SDL_Texture* texture = svg.texture("hoja", 90, 45);
        const SDL_FRect at{0, 0, 90, 45};
        SDL_RenderCopyF(platform->renderer(), texture, nullptr, &at);
        rasters.rememberFirstFrame();
        rasters.flush();
        return {svg.rasterised(), svg.readFromCache(), rasters.prefetched(), pixel(45, 22),
                pixel(2, 2)};
    }

    std::filesystem::path entry() {
        std::ifstream in(art / "hoja.svg", std::ios::binary);
        const std::string svg(std::istreambuf_iterator<char>(in), {});
        return RasterCache(cache, nullptr).entryPath(svg, 90, 45);
    }

    std::filesystem::path cache;
};

bool same(const Rgba& a, const Rgba& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(RasterCacheTest, ASecondStartReadsTheRasterBackAndAChangedPictureIsRasterisedAgain) {
    const Start first = start();
    EXPECT_EQ(first.rasterised, 1);
    EXPECT_EQ(first.readFromCache, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(entry()));
    EXPECT_EQ(first.centre.b, 255);

    const Start second = start();
    EXPECT_EQ(second.rasterised, 0);
    EXPECT_EQ(second.readFromCache, 1);
    EXPECT_EQ(second.prefetched, 1);
    // The very same pixels, the rounded corner's blend included.
    EXPECT_TRUE(same(second.centre, first.centre));
    EXPECT_TRUE(same(second.corner, first.corner));

    writeArt("hoja", square("#ff2000"));
    const Start changed = start();
    EXPECT_EQ(changed.rasterised, 1);
    EXPECT_EQ(changed.centre.r, 255);
    EXPECT_EQ(changed.centre.b, 0);
}

TEST_F(RasterCacheTest, ADamagedEntryIsIgnoredAndWrittenAnew) {
    const Start first = start();
    const auto path = entry();
    const std::string good = readBytes(path);
    ASSERT_GT(good.size(), 64u);
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),                         // cut short
        good.substr(0, 40) + std::string(good.size() - 40, 'x'), // overwritten
        flipped,                                                 // one bit changed
        "",                                                      // emptied
    };
    ::testing::internal::CaptureStderr();
    for (const std::string& bytes : damaged) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        const Start again = start();
        EXPECT_EQ(again.rasterised, 1) << bytes.size();
        EXPECT_TRUE(same(again.centre, first.centre));
        EXPECT_EQ(readBytes(path), good) << "rewritten";
        EXPECT_EQ(start().readFromCache, 1);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "damage is passed over quietly";
    EXPECT_FALSE(log.contains("cannot keep"));
}

// The surface's pixels as RGBA32, rows one after another.
std::vector<Uint8> rgbaPixels(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<Uint8> bytes;
    for (int y = 0; rgba != nullptr && y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        bytes.insert(bytes.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return bytes;
}

TEST_F(RasterCacheTest, ARasterComesBackInThePixelFormatItWasKeptIn) {
    struct Case {
        Uint32 kept;
        Uint32 loaded;
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32}, // what the rasteriser gives
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
        {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGBA32}, // not 4 bytes a pixel
    };
    RasterCache rasters(cache, &log);
    for (const Case& c : cases) {
        const std::string svg = SDL_GetPixelFormatName(c.kept);
        SCOPED_TRACE(svg);
        SDL_Surface* kept =
            SDL_CreateRGBSurfaceWithFormat(0, 5, 3, SDL_BITSPERPIXEL(c.kept), c.kept);
        ASSERT_NE(kept, nullptr);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const SDL_Rect at{x, y, 1, 1};
                SDL_FillRect(kept, &at,
                             SDL_MapRGBA(kept->format, static_cast<Uint8>(x * 50),
                                         static_cast<Uint8>(y * 80), 200,
                                         static_cast<Uint8>(255 - x * 40)));
            }
        rasters.store(svg, 5, 3, SDL_DuplicateSurface(kept)); // the cache owns what it keeps
        rasters.flush();
        SDL_Surface* loaded = rasters.load(svg, 5, 3);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->format->format, c.loaded);
        EXPECT_EQ(rgbaPixels(loaded), rgbaPixels(kept));
        SDL_FreeSurface(loaded);
        SDL_FreeSurface(kept);
    }
}

TEST_F(RasterCacheTest, EntriesOfTheOlderFormatAreNeitherReadNorKept) {
    // The cache an older game left: this very raster as a PNG, in red, listed as its first
    // frame's, beside a file of someone else's.
    std::string name = entry().filename().string();
    name.replace(0, 2, "r1");
    name.replace(name.rfind('.'), std::string::npos, ".png");
    const auto old = cache / "art" / name;
    const auto other = cache / "art" / "notes.txt";
    std::filesystem::create_directories(old.parent_path());
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 90, 45, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(red, old.c_str()), 0);
    SDL_FreeSurface(red);
    std::ofstream(other) << "keep";
    std::ofstream(cache / "first-frame.txt") << name << "\n";

    const Start first = start();
    EXPECT_EQ(first.rasterised, 1);
    EXPECT_EQ(first.prefetched, 0);
    EXPECT_EQ(first.centre.b, 255);
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(other));
    // The new entry is listed in its place.
    EXPECT_EQ(start().prefetched, 1);
}

TEST_F(RasterCacheTest, AnEntryNoStartReadForSixtyDaysIsRemovedAndAReadOneKept) {
    start();
    const auto kept = entry();
    const auto unread = cache / "art" / "r2-0123456789abcdef-90x45.raster";
    std::filesystem::copy_file(kept, unread);
    const auto longAgo =
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 61);
    std::filesystem::last_write_time(kept, longAgo);
    std::filesystem::last_write_time(unread, longAgo);

    const Start second = start(); // reads `kept`, then writes nothing but frees what it read
    EXPECT_EQ(second.readFromCache, 1);
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_GT(std::filesystem::last_write_time(kept), longAgo) << "read: kept as long again";
    EXPECT_FALSE(std::filesystem::exists(unread));
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheRasterising) {
    // A file where the folder should be: nothing can be made inside it.
    std::ofstream(cache) << "in the way";
    const Start first = start();
    const Start second = start();
    EXPECT_EQ(second.rasterised, 1);
    EXPECT_EQ(second.centre.b, 255);
    EXPECT_TRUE(same(second.centre, first.centre));
    EXPECT_TRUE(log.contains("cannot keep rasterised art"));
    EXPECT_FALSE(log.contains("placeholder"));
}

TEST_F(RasterCacheTest, ALargeRasterNotDrawnForAWhileIsLetGoAndReadBackWhenNeeded) {
    RasterCache rasters(cache, &log);
    SvgArt svg(platform->renderer(), art, &log, &rasters);
    // 1024x512: over the size let go; the small one never is.
    auto frames = [&](std::uint64_t n, bool drawLarge) {
        for (std::uint64_t i = 0; i < n; ++i) {
            svg.beginFrame();
            ASSERT_NE(svg.texture("hoja", 40, 20), nullptr);
            if (drawLarge) {
                ASSERT_NE(svg.texture("hoja", 1024, 512), nullptr);
            }
        }
    };
    frames(SvgArt::kUnusedFrames * 3, true);
    EXPECT_EQ(svg.cachedTextures(), 2u) << "drawn every frame: kept";
    EXPECT_EQ(svg.rasterised(), 2);
    rasters.flush();
    frames(SvgArt::kUnusedFrames * 2, false);
    EXPECT_EQ(svg.cachedTextures(), 1u) << "not drawn for a while: let go";
    frames(1, true);
    EXPECT_EQ(svg.cachedTextures(), 2u);
    EXPECT_EQ(svg.rasterised(), 2) << "read back, not rasterised again";
    EXPECT_EQ(svg.readFromCache(), 1);

    // With no cache to read it back from, it stays: rasterising again would stall a frame.
    SvgArt uncached(platform->renderer(), art, &log, nullptr);
    ASSERT_NE(uncached.texture("hoja", 1024, 512), nullptr);
    for (std::uint64_t i = 0; i < SvgArt::kUnusedFrames * 2; ++i)
        uncached.beginFrame();
    EXPECT_EQ(uncached.cachedTextures(), 1u);
}

} // namespace
} // namespace greenrow
