// WindowedApp: wires the Game loop to the SDL2 platform (window, drawing, input, sound,
// screen capture, lifecycle). Compiled to stubs when the build has no platform.
#include "app/WindowedApp.hpp"

#include "app/ScriptRunner.hpp"
#include "state/Keys.hpp"

#include <iostream>

#ifdef GREENROW_HAS_PLATFORM
#include "content/SoundSynth.hpp"
#include "platform/sdl/SceneView.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlBrowser.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/sdl/SdlScreenCapture.hpp"
#endif

namespace greenrow {

#ifdef GREENROW_HAS_PLATFORM

bool platformAvailable() {
    return true;
}

namespace {

// Each frame is recorded and drawn only when it differs from what the screen shows. While
// the player does nothing, a vertex that moved less than this many pixels (a plant growing,
// a bar filling) counts as unmoved, so slow motion is drawn a few times a second rather
// than sixty; for a while after input every change is drawn at once.
constexpr float kSettledTolerance = 0.5f;
constexpr double kInputSettle = 1.0; // seconds after input while every change is drawn
// A screen that stayed the same for a while is recorded only every few frames (the game
// still runs every frame): a change then shows at most that many frames late, and every
// frame is recorded again from the first change on.
constexpr int kStillFramesBeforeResting = 6;
constexpr int kRestingRecordEvery = 6;

// Events after which the window no longer shows the last frame drawn.
bool losesScreen(const SDL_Event& e) {
    return e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET ||
           e.type == SDL_RENDER_DEVICE_RESET;
}

bool isInput(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_WINDOWEVENT:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<std::filesystem::path> defaultSavePath() {
    char* pref = SDL_GetPrefPath("Greenrow", "Greenrow");
    if (pref == nullptr)
        return std::nullopt;
    std::filesystem::path path = std::filesystem::path(pref) / "save.db";
    SDL_free(pref);
    return path;
}

std::optional<int> runWindowed(Game::Options options, const std::filesystem::path& artDirectory,
                               int width, int height) {
    StderrLog log; // the platform's own messages, before the game exists
    SdlPlatform::Options po;
    po.width = width;
    po.height = height;
    auto platform = SdlPlatform::create(po, log);
    if (!platform)
        return std::nullopt;

    // Every sound is made from its recipe at the device's rate; no device means silence.
    SdlAudio audio(
        [](std::string_view name, int rate) -> std::optional<SdlAudio::Pcm> {
            auto sound = synthesiseSound(name, rate);
            if (!sound)
                return std::nullopt;
            return SdlAudio::Pcm{std::move(sound->samples), sound->channels};
        },
        &log);
    SceneView view(platform->renderer(), artDirectory, &log);
    view.setScreenKept(platform->softwareRenderer());
    SdlBrowser browser(&log);
    SdlScreenCapture capture(platform->renderer());
    Game game(std::move(options), Game::Platform{&audio, &view.input(), &browser, &capture});
    capture.setDrawFrame([&] { view.draw(game.scene()); });
    // Closing, pausing or going to the background: the closing saves and a flush. The game
    // carries on when it comes back; the frame cap keeps its timers from jumping.
    platform->onSuspend = [&] { game.close(); };

    platform->frameTime();
    double sinceInput = 0.0;
    int stillFrames = 0; // frames recorded in a row that showed nothing new
    while (platform->pollEvents([&](const SDL_Event& e) {
        if (isInput(e))
            sinceInput = 0.0;
        if (losesScreen(e)) {
            view.invalidate();
            stillFrames = 0;
        }
        view.handleEvent(e, game.scene());
    })) {
        const double dt = platform->frameTime();
        game.frame(dt);
        view.endFrame();
        sinceInput += dt;
        if (platform->hidden())
            continue;
        const bool resting = sinceInput >= kInputSettle && stillFrames >= kStillFramesBeforeResting;
        if (resting && stillFrames % kRestingRecordEvery != 0) {
            ++stillFrames;
            platform->skipPresent();
            continue;
        }
        const bool es = game.store().getString(keys::kIdioma) == "es";
        std::string_view notice;
        if (game.saveInUse())
            notice = es ? "La partida está abierta en otra copia del juego: esta no guarda"
                        : "This save is open in another copy of the game: this one does not "
                          "save";
        else if (game.commitFailing())
            notice =
                es ? "No se puede guardar: se sigue intentando" : "Saving is failing: still trying";
        const float tolerance = sinceInput < kInputSettle ? 0.0f : kSettledTolerance;
        if (view.drawIfChanged(game.scene(), notice, tolerance)) {
            stillFrames = 0;
            platform->present();
        } else {
            ++stillFrames;
            platform->skipPresent();
        }
    }
    game.close();
    return 0;
}

std::optional<int> runRenderedScript(Game::Options options,
                                     const std::filesystem::path& artDirectory,
                                     std::istream& script, int width, int height) {
    StderrLog log;
    SdlPlatform::Options po;
    po.width = width;
    po.height = height;
    po.headless = true;
    po.framesPerSecond = 0;
    auto platform = SdlPlatform::create(po, log);
    if (!platform)
        return std::nullopt;
    SceneView view(platform->renderer(), artDirectory, &log);
    SdlScreenCapture capture(platform->renderer());
    // Keys stay held by the script (hold), so the headless input is kept.
    Game game(std::move(options), Game::Platform{nullptr, nullptr, nullptr, &capture});
    capture.setDrawFrame([&] { view.draw(game.scene()); });
    ScriptRunner runner(game, std::cout, std::cerr);
    const int status = runner.run(script);
    game.close();
    std::cout.flush();
    return status;
}

#else

bool platformAvailable() {
    return false;
}
std::optional<std::filesystem::path> defaultSavePath() {
    return std::nullopt;
}
std::optional<int> runWindowed(Game::Options, const std::filesystem::path&, int, int) {
    return std::nullopt;
}
std::optional<int> runRenderedScript(Game::Options, const std::filesystem::path&, std::istream&,
                                     int, int) {
    return std::nullopt;
}

#endif

} // namespace greenrow
