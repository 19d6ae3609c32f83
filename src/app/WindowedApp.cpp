// WindowedApp: wires the Game loop to the SDL2 platform (window, drawing, input, sound,
// screen capture, lifecycle). Compiled to stubs when the build has no platform.
#include "app/WindowedApp.hpp"

#include "app/ScriptRunner.hpp"
#include "app/StartTimes.hpp"

#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <utility>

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

namespace {

// A drawing script's keys: held by `hold` in one input, sent by `key` through the other.
class EitherKeys : public Input {
public:
    const Input* first = nullptr;
    const Input* second = nullptr;
    bool keyHeld(Key key) const override {
        return (first != nullptr && first->keyHeld(key)) ||
               (second != nullptr && second->keyHeld(key));
    }
};

// The key a script's `key NAME` sends, with its modifier.
std::optional<std::pair<SDL_Scancode, Uint16>> scriptKey(std::string_view name) {
    static constexpr std::pair<std::string_view, SDL_Scancode> kKeys[] = {
        {"tab", SDL_SCANCODE_TAB},     {"up", SDL_SCANCODE_UP},
        {"down", SDL_SCANCODE_DOWN},   {"left", SDL_SCANCODE_LEFT},
        {"right", SDL_SCANCODE_RIGHT}, {"enter", SDL_SCANCODE_RETURN},
        {"space", SDL_SCANCODE_SPACE}, {"escape", SDL_SCANCODE_ESCAPE},
    };
    if (name == "shift+tab")
        return std::pair{SDL_SCANCODE_TAB, static_cast<Uint16>(KMOD_LSHIFT)};
    for (const auto& [n, code] : kKeys)
        if (n == name)
            return std::pair{code, static_cast<Uint16>(KMOD_NONE)};
    return std::nullopt;
}

} // namespace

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
    // Keys are held by the script (hold) or sent through the scene view (key): the game
    // reads either.
    EitherKeys keys;
    Game game(std::move(options), Game::Platform{nullptr, &keys, nullptr, &capture});
    keys.first = &game.headlessInput();
    keys.second = &view.input();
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
    runner.setKeySender([&](std::string_view name, bool down) {
        const auto sent = scriptKey(name);
        if (!sent)
            return false;
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sent->first;
        e.key.keysym.mod = sent->second;
        view.handleEvent(e, game.scene());
        if (!down)
            view.endFrame();
        return true;
    });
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
