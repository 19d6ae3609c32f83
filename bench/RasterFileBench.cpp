// Decoding a raster cache entry: a background rasterised once at the size the title draws
// it (1761x991), then decoded from memory into a fresh surface as a PNG (the entry the
// cache kept before) and in the cache's own format, checksum included. Items are pixels;
// the "bytes" counter is the entry's size. Encoding, done on the cache's writer thread, is
// measured alongside.
#ifdef GREENROW_HAS_PLATFORM

#include "platform/sdl/RasterFile.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace greenrow {
namespace {

constexpr int kWidth = 1761;
constexpr int kHeight = 991;

struct Background {
    SDL_Surface* surface = nullptr; // as rasterised, never freed: the run's own
    std::vector<std::uint8_t> png;
    std::vector<std::uint8_t> entry;
};

// The picture data/art/NAME.svg rasterised as the game does, and both entries of it; null
// surface when it cannot be made.
const Background& background(const std::string& name) {
    static std::map<std::string, Background> made;
    if (const auto found = made.find(name); found != made.end())
        return found->second;
    Background& b = made[name];
    std::ifstream in(std::string(GREENROW_DATA_DIR "/art/") + name + ".svg", std::ios::binary);
    const std::string svg(std::istreambuf_iterator<char>(in), {});
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    b.surface = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, kWidth, kHeight) : nullptr;
    if (rw != nullptr)
        SDL_RWclose(rw);
    if (b.surface == nullptr)
        return b;
    // A PNG is never larger than the raw pixels by more than its framing.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(kWidth) * kHeight * 4 + 65536);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (IMG_SavePNG_RW(b.surface, out, 0) == 0)
        b.png.assign(buffer.begin(), buffer.begin() + SDL_RWtell(out));
    SDL_RWclose(out);
    b.entry =
        RasterFile::encode(b.surface->pixels, static_cast<std::uint32_t>(b.surface->w),
                           static_cast<std::uint32_t>(b.surface->h),
                           static_cast<std::size_t>(b.surface->pitch), b.surface->format->format);
    return b;
}

bool ready(benchmark::State& state, const Background& b) {
    if (b.surface == nullptr || b.png.empty() || b.entry.empty()) {
        state.SkipWithError("the background cannot be rasterised or encoded");
        return false;
    }
    return true;
}

void count(benchmark::State& state, const Background& b, std::size_t bytes) {
    state.SetItemsProcessed(state.iterations() * b.surface->w * b.surface->h);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_RasterPngDecode(benchmark::State& state, const char* name) {
    const Background& b = background(name);
    if (!ready(state, b))
        return;
    for (auto _ : state) {
        SDL_RWops* rw = SDL_RWFromConstMem(b.png.data(), static_cast<int>(b.png.size()));
        SDL_Surface* s = IMG_LoadPNG_RW(rw);
        SDL_RWclose(rw);
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
    count(state, b, b.png.size());
}

void BM_RasterFileDecode(benchmark::State& state, const char* name) {
    const Background& b = background(name);
    if (!ready(state, b))
        return;
    for (auto _ : state) {
        RasterFile file;
        SDL_Surface* s = nullptr;
        if (file.open(b.entry))
            s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(file.width()),
                                               static_cast<int>(file.height()), 32, file.layout());
        if (s == nullptr || !file.decode(s->pixels, static_cast<std::size_t>(s->pitch))) {
            state.SkipWithError("the entry does not decode");
            SDL_FreeSurface(s);
            return;
        }
        benchmark::DoNotOptimize(s->pixels);
        SDL_FreeSurface(s);
    }
    count(state, b, b.entry.size());
}

void BM_RasterPngEncode(benchmark::State& state, const char* name) {
    const Background& b = background(name);
    if (!ready(state, b))
        return;
    std::vector<std::uint8_t> buffer(b.png.size() * 2 + 65536);
    for (auto _ : state) {
        SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
        benchmark::DoNotOptimize(IMG_SavePNG_RW(b.surface, out, 0));
        SDL_RWclose(out);
    }
    count(state, b, b.png.size());
}

void BM_RasterFileEncode(benchmark::State& state, const char* name) {
    const Background& b = background(name);
    if (!ready(state, b))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(RasterFile::encode(
            b.surface->pixels, static_cast<std::uint32_t>(b.surface->w),
            static_cast<std::uint32_t>(b.surface->h), static_cast<std::size_t>(b.surface->pitch),
            b.surface->format->format));
    count(state, b, b.entry.size());
}

BENCHMARK_CAPTURE(BM_RasterPngDecode, title, "title_background")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterFileDecode, title, "title_background")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterPngDecode, shop, "shop_background")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterFileDecode, shop, "shop_background")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterPngEncode, title, "title_background")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterFileEncode, title, "title_background")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace greenrow

#endif
