// WindowedApp: wires the Game loop to the SDL2 platform (window, drawing, input, sound,
// screen capture, lifecycle). Compiled to stubs when the build has no platform.
#include "app/WindowedApp.hpp"

#include "app/KeysRelay.hpp"
#include "app/ScriptRunner.hpp"
#include "app/StartTimes.hpp"
#include "state/Keys.hpp"

#include <iostream>
#include <string>
#include <thread>

#ifdef GREENROW_HAS_PLATFORM
#include "app/BrowserApp.hpp"
#include "app/WindowedRun.hpp"
#include "platform/sdl/RasterCache.hpp"
#include "platform/sdl/SceneView.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/sdl/SdlScreenCapture.hpp"
#include "platform/sdl/TextRenderer.hpp"
#endif

namespace greenrow {

#ifdef GREENROW_HAS_PLATFORM

bool platformAvailable() {
    return true;
}

std::optional<std::filesystem::path> defaultSavePath() {
#if defined(__EMSCRIPTEN__)
    return browserSavePath();
#endif
    char* pref = SDL_GetPrefPath("Greenrow", "Greenrow");
    if (pref == nullptr)
        return std::nullopt;
    std::filesystem::path path = std::filesystem::path(pref) / "save.db";
    SDL_free(pref);
    return path;
}

void connectLifecycle(SdlPlatform& platform, Game& game) {
    // Closing, pausing or going to the background: the closing saves and a flush. The game
    // carries on when it comes back; the frame cap keeps its timers from jumping.
    platform.onSuspend = [&game] { game.close(); };
}

std::filesystem::path userCacheFolder() {
#if defined(__EMSCRIPTEN__)
    return {}; // a page keeps no raster cache
#endif
    return RasterCache::userFolder();
}

#if defined(__EMSCRIPTEN__)

std::optional<int> runWindowed(Game::Options options, const PlatformSettings& settings) {
    return runInBrowser(std::move(options), settings);
}

#else

std::optional<int> runWindowed(Game::Options options, const PlatformSettings& settings) {
    StartTimes unmarked;
    StartTimes& times = settings.times != nullptr ? *settings.times : unmarked;
    WindowedRun run(settings, times);
    if (!run.start(std::move(options), true, 60))
        return std::nullopt;
    while (run.step()) {
    }
    run.finish();
    return 0;
}

#endif

std::optional<int> runRenderedScript(Game::Options options, const PlatformSettings& settings,
                                     std::istream& script) {
    StartTimes unmarked;
    StartTimes& times = settings.times != nullptr ? *settings.times : unmarked;
    StderrLog log;
    RasterCache rasters(settings.rasterCache, &log);
    rasters.prefetch();
    std::jthread fontLookup([] {
        std::string ignored;
        TextRenderer::findFonts(ignored);
    });
    SdlPlatform::Options po;
    po.width = settings.width;
    po.height = settings.height;
    po.headless = true;
    po.framesPerSecond = 0;
    auto platform = SdlPlatform::create(po, log);
    if (!platform)
        return std::nullopt;
    times.mark("window and renderer");
    fontLookup.join();
    SceneView view(platform->renderer(), settings.artDirectory, &log, &rasters);
    times.mark("scene view and fonts");
    SdlScreenCapture capture(platform->renderer());
    // Keys stay held by the script (hold), so the headless input is kept.
    Game game(std::move(options), Game::Platform{nullptr, nullptr, nullptr, &capture});
    times.mark("game and first scene");
    capture.setDrawFrame([&] {
        view.draw(game.scene());
        rasters.rememberFirstFrame();
    });
    if (times.enabled()) {
        // A start measured alone: one frame played, drawn and presented, no script.
        game.frame(1.0 / 60.0);
        times.mark("first game frame");
        view.draw(game.scene());
        times.mark("first frame drawn");
        SDL_RenderPresent(platform->renderer());
        times.mark("first frame presented");
        rasters.rememberFirstFrame();
        game.close();
        rasters.flush();
        return 0;
    }
    ScriptRunner runner(game, std::cout, std::cerr);
    const int status = runner.run(script);
    game.close();
    std::cout.flush();
    rasters.flush();
    return status;
}

#else

bool platformAvailable() {
    return false;
}
std::optional<std::filesystem::path> defaultSavePath() {
    return std::nullopt;
}
std::filesystem::path userCacheFolder() {
    return {};
}
std::optional<int> runWindowed(Game::Options, const PlatformSettings&) {
    return std::nullopt;
}
std::optional<int> runRenderedScript(Game::Options, const PlatformSettings&, std::istream&) {
    return std::nullopt;
}

#endif

} // namespace greenrow
