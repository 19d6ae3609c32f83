// Drawing cost of a whole garden frame: the Nursery scene built from the shipped catalogue,
// a plant growing in the selected pot, drawn by the software renderer offscreen, against
// the same number of bare textured quads pushed through SDL_RenderGeometry in the same
// run. The ratio says what the game's drawing costs over the bare minimum of its draws.
#ifdef GREENROW_HAS_PLATFORM

#include "app/Game.hpp"
#include "app/ScriptRunner.hpp"
#include "content/Catalog.hpp"
#include "engine/Services.hpp"
#include "platform/sdl/SceneView.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/sdl/UiLayout.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <memory>
#include <sstream>
#include <variant>
#include <vector>

namespace greenrow {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Bare quads are this many pixels a side, spread over the screen.
constexpr float kQuadSide = 128.0f;

// The game drawn offscreen, a few frames in, with a cress seed bought and planted.
struct GardenRig {
    MemoryLog log;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<SceneView> view;
    std::unique_ptr<Game> game;
    SDL_Texture* quadTexture = nullptr;
    std::vector<SDL_Vertex> vertices;

    // `plant`: with the cress bought and planted (it grows, so its bars move every frame).
    bool open(std::string& error, bool plant = true) {
        CatalogLoad loaded = loadCatalog(GREENROW_DATA_DIR "/catalog.json");
        if (!std::holds_alternative<Catalog>(loaded)) {
            error = "the catalogue does not load";
            return false;
        }
        SdlPlatform::Options po;
        po.width = kWidth;
        po.height = kHeight;
        po.headless = true;
        po.framesPerSecond = 0;
        platform = SdlPlatform::create(po, log);
        if (!platform) {
            error = "no offscreen renderer";
            return false;
        }
        view = std::make_unique<SceneView>(platform->renderer(), GREENROW_DATA_DIR "/art", &log);
        Game::Options options;
        options.startTime = CalendarTime::parse("2021-03-07 09:00:00");
        options.seed = 1;
        options.content.catalog =
            std::make_shared<const Catalog>(std::get<Catalog>(std::move(loaded)));
        game = std::make_unique<Game>(std::move(options));
        game->log().setEcho(false);
        std::ostringstream out;
        ScriptRunner runner(*game, out, out);
        std::istringstream script(plant ? "frames 2\npress \"Semilla (0)/Comprar\"\nframes 1\n"
                                          "press \"Semilla (0)/Plantar\"\nframes 120\n"
                                        : "frames 2\n");
        if (runner.run(script) != 0) {
            error = "the planting script failed: " + out.str();
            return false;
        }
        // The art and text caches fill on the first draws, as they do in the first second
        // of play; what is measured is a frame in steady play.
        for (int i = 0; i < 3; ++i)
            frame();

        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) {
            error = SDL_GetError();
            return false;
        }
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 230, 210, 255));
        quadTexture = SDL_CreateTextureFromSurface(platform->renderer(), surface);
        SDL_FreeSurface(surface);
        if (quadTexture == nullptr) {
            error = SDL_GetError();
            return false;
        }
        SDL_SetTextureBlendMode(quadTexture, SDL_BLENDMODE_BLEND);
        return true;
    }

    ~GardenRig() {
        if (quadTexture != nullptr)
            SDL_DestroyTexture(quadTexture);
        game.reset();
        view.reset();
    }

    // One frame of play and its drawing, run to the end.
    void frame() {
        game->frame(1.0 / 60);
        view->endFrame();
        view->draw(game->scene());
        SDL_RenderFlush(platform->renderer());
    }

    // What the last frame drew: world sprites, texts and effects, and interface pieces.
    int drawsPerFrame() const {
        int interfaceNodes = 0;
        for (const UiNode& node : UiLayout(kWidth, kHeight).layout(game->scene()).nodes)
            if (node.target)
                ++interfaceNodes;
        return static_cast<int>(view->world().drawnLastFrame()) + interfaceNodes;
    }

    // `count` textured quads, one SDL_RenderGeometry each, over a cleared screen.
    void bareQuads(int count) {
        SDL_Renderer* r = platform->renderer();
        SDL_SetRenderDrawColor(r, 240, 240, 230, 255);
        SDL_RenderClear(r);
        const int across = static_cast<int>(kWidth / kQuadSide);
        const int indices[] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>(i % across) * kQuadSide * 0.9f;
            const float y = static_cast<float>((i / across) % 6) * kQuadSide * 0.9f;
            const SDL_Color c{255, 255, 255, 230};
            const SDL_Vertex quad[] = {
                {{x, y}, c, {0, 0}},
                {{x + kQuadSide, y}, c, {1, 0}},
                {{x + kQuadSide, y + kQuadSide}, c, {1, 1}},
                {{x, y + kQuadSide}, c, {0, 1}},
            };
            SDL_RenderGeometry(r, quadTexture, quad, 4, indices, 6);
        }
        SDL_RenderFlush(r);
    }
};

void BM_RenderGardenFrame(benchmark::State& state) {
    GardenRig rig;
    std::string error;
    if (!rig.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        rig.frame();
    state.counters["draws"] = rig.drawsPerFrame();
}
BENCHMARK(BM_RenderGardenFrame)->Unit(benchmark::kMillisecond);

void BM_RenderBareQuads(benchmark::State& state) {
    GardenRig rig;
    std::string error;
    if (!rig.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int count = rig.drawsPerFrame();
    for (auto _ : state)
        rig.bareQuads(count);
    state.counters["draws"] = count;
}
BENCHMARK(BM_RenderBareQuads)->Unit(benchmark::kMillisecond);

// A frame of the untouched window over a garden where nothing grows: the game's frame,
// then its drawing recorded and compared with the frame on the screen, drawn only when it
// differs (the clock's second ticks once in 60 frames). The counter "drawn" is the share
// of frames that were drawn.
void BM_IdleGardenFrame(benchmark::State& state) {
    GardenRig rig;
    std::string error;
    if (!rig.open(error, false)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::int64_t drawn = 0;
    for (auto _ : state) {
        rig.game->frame(1.0 / 60);
        rig.view->endFrame();
        if (rig.view->drawIfChanged(rig.game->scene(), {}, 0.5f)) {
            SDL_RenderFlush(rig.platform->renderer());
            ++drawn;
        }
    }
    state.counters["drawn"] = state.iterations() > 0 ? static_cast<double>(drawn) /
                                                           static_cast<double>(state.iterations())
                                                     : 0.0;
}
BENCHMARK(BM_IdleGardenFrame)->Unit(benchmark::kMicrosecond);

// Both in turn in every iteration, so a busy machine slows them alike; the counter
// "ratio" is the garden frame's time over the bare quads'.
void BM_RenderGardenOverBareQuads(benchmark::State& state) {
    GardenRig rig;
    std::string error;
    if (!rig.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int count = rig.drawsPerFrame();
    using Clock = std::chrono::steady_clock;
    Clock::duration garden{};
    Clock::duration bare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rig.frame();
        const auto t1 = Clock::now();
        rig.bareQuads(count);
        const auto t2 = Clock::now();
        garden += t1 - t0;
        bare += t2 - t1;
    }
    const double g = std::chrono::duration<double>(garden).count();
    const double b = std::chrono::duration<double>(bare).count();
    state.counters["draws"] = count;
    state.counters["ratio"] = b > 0.0 ? g / b : 0.0;
    state.counters["garden_ms"] =
        state.iterations() > 0 ? g * 1e3 / static_cast<double>(state.iterations()) : 0.0;
    state.counters["quads_ms"] =
        state.iterations() > 0 ? b * 1e3 / static_cast<double>(state.iterations()) : 0.0;
}
BENCHMARK(BM_RenderGardenOverBareQuads)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace greenrow

#endif
