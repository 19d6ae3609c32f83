// Decoding a raster cache entry: a background rasterised once at the size the title draws
// it (1761x991), then decoded from memory into a fresh surface as a PNG (the entry the
// cache kept before) and in the cache's own format, checksum included. Items are pixels;
// the "bytes" counter is the entry's size. Encoding, done on the cache's writer thread, is
// measured alongside. BM_RasterEntries sets the cache's format against QOI (which SDL_image
// reads too) over every raster the showcase draws, paired in each iteration.
#ifdef GREENROW_HAS_PLATFORM

#include "platform/sdl/RasterFile.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#ifdef GREENROW_HAS_QOI
#define QOI_IMPLEMENTATION
#include <qoi.h>
#endif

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

#if defined(GREENROW_HAS_QOI) && defined(GREENROW_GAME_BIN)

// Every entry the game's cache holds after the showcase is played with --render (the shipped
// art at the sizes drawn, one window size), each as the cache's entry and as a QOI file of the
// same pixels; made once per run, empty when the game cannot be played.
struct Entry {
    std::string name;
    std::vector<std::uint8_t> raster;
    std::vector<std::uint8_t> qoi;
};

const std::vector<Entry>& showcaseEntries() {
    static const std::vector<Entry> entries = [] {
        namespace fs = std::filesystem;
        std::vector<Entry> made;
        const fs::path dir =
            fs::temp_directory_path() / ("greenrow-raster-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Run in that folder, where the script's screenshots land.
        const std::string command = "cd '" + dir.string() + "' && GREENROW_CACHE='" +
                                    (dir / "cache").string() + "' '" + GREENROW_GAME_BIN +
                                    "' --headless --render --save '" + (dir / "save.db").string() +
                                    "' --now '2021-03-07 09:00:00' --seed 1 --script '" +
                                    GREENROW_DATA_DIR "/showcase.txt' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            fs::remove_all(dir);
            return made;
        }
        std::error_code ec;
        for (const auto& file : fs::directory_iterator(dir / "cache" / "art", ec)) {
            if (file.path().extension() != ".raster")
                continue;
            Entry e;
            e.name = file.path().filename().string();
            std::ifstream in(file.path(), std::ios::binary);
            e.raster.assign(std::istreambuf_iterator<char>(in), {});
            RasterFile raster;
            if (!raster.open(e.raster) || raster.layout() != SDL_PIXELFORMAT_RGBA32)
                continue;
            std::vector<std::uint8_t> pixels(std::size_t{raster.width()} * raster.height() * 4);
            if (!raster.decode(pixels.data(), std::size_t{raster.width()} * 4))
                continue;
            const qoi_desc desc{raster.width(), raster.height(), 4, QOI_SRGB};
            int length = 0;
            void* encoded = qoi_encode(pixels.data(), &desc, &length);
            if (encoded == nullptr)
                continue;
            e.qoi.assign(static_cast<std::uint8_t*>(encoded),
                         static_cast<std::uint8_t*>(encoded) + length);
            std::free(encoded);
            made.push_back(std::move(e));
        }
        fs::remove_all(dir);
        return made;
    }();
    return entries;
}

// One iteration decodes every entry three ways, each into fresh pixels as a start would:
// the cache's format (checksum included) into a surface, QOI by its reference decoder (into
// the buffer it allocates) and QOI by SDL_image (into a surface). The ratios are QOI's over
// the cache format's, summed over the iterations; `bytes_*` are the whole set's sizes.
void BM_RasterEntries(benchmark::State& state) {
    const std::vector<Entry>& entries = showcaseEntries();
    if (entries.empty()) {
        state.SkipWithError("the showcase left no entries to decode");
        return;
    }
    using Clock = std::chrono::steady_clock;
    // Each way's time, and the decoding it times; false when something does not decode.
    std::array<Clock::duration, 3> spent{};
    const std::array<std::function<bool(const Entry&)>, 3> ways{
        [](const Entry& e) {
            RasterFile file;
            SDL_Surface* s = nullptr;
            if (file.open(e.raster))
                s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(file.width()),
                                                   static_cast<int>(file.height()), 32,
                                                   file.layout());
            const bool ok =
                s != nullptr && file.decode(s->pixels, static_cast<std::size_t>(s->pitch));
            if (ok)
                benchmark::DoNotOptimize(s->pixels);
            SDL_FreeSurface(s);
            return ok;
        },
        [](const Entry& e) {
            qoi_desc desc{};
            void* pixels = qoi_decode(e.qoi.data(), static_cast<int>(e.qoi.size()), &desc, 4);
            benchmark::DoNotOptimize(pixels);
            std::free(pixels);
            return pixels != nullptr;
        },
        [](const Entry& e) {
            SDL_RWops* rw = SDL_RWFromConstMem(e.qoi.data(), static_cast<int>(e.qoi.size()));
            SDL_Surface* s = IMG_LoadQOI_RW(rw);
            SDL_RWclose(rw);
            if (s != nullptr)
                benchmark::DoNotOptimize(s->pixels);
            SDL_FreeSurface(s);
            return s != nullptr;
        },
    };
    std::size_t turn = 0;
    for (auto _ : state) {
        // Each way goes first in turn, so none always meets the caches the others left.
        for (std::size_t k = 0; k < ways.size(); ++k) {
            const std::size_t way = (turn + k) % ways.size();
            const auto at = Clock::now();
            for (const Entry& e : entries)
                if (!ways[way](e)) {
                    state.SkipWithError("an entry does not decode");
                    return;
                }
            spent[way] += Clock::now() - at;
        }
        ++turn;
    }
    std::size_t rasterBytes = 0;
    std::size_t qoiBytes = 0;
    for (const Entry& e : entries) {
        rasterBytes += e.raster.size();
        qoiBytes += e.qoi.size();
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["entries"] = static_cast<double>(entries.size());
    state.counters["raster_ms"] = ms(spent[0]);
    state.counters["qoi_ms"] = ms(spent[1]);
    state.counters["img_qoi_ms"] = ms(spent[2]);
    state.counters["qoi_ratio"] = ms(spent[1]) / ms(spent[0]);
    state.counters["img_qoi_ratio"] = ms(spent[2]) / ms(spent[0]);
    state.counters["bytes_raster"] = static_cast<double>(rasterBytes);
    state.counters["bytes_qoi"] = static_cast<double>(qoiBytes);
    state.counters["size_ratio"] = static_cast<double>(qoiBytes) / static_cast<double>(rasterBytes);
}
BENCHMARK(BM_RasterEntries)->Unit(benchmark::kMillisecond);

#endif

BENCHMARK_CAPTURE(BM_RasterPngDecode, title, "title_background")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterFileDecode, title, "title_background")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterPngDecode, shop, "shop_background")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterFileDecode, shop, "shop_background")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterPngEncode, title, "title_background")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterFileEncode, title, "title_background")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace greenrow

#endif
