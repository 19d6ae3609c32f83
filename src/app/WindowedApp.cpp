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
#include "content/SoundSynth.hpp"
#include "platform/sdl/RasterCache.hpp"
#include "platform/sdl/SceneView.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlBrowser.hpp"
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

// Each frame is recorded and drawn only when it differs from what the screen shows. While
// the player does nothing, a vertex that moved less than this many pixels (a plant growing,
// a bar filling) counts as unmoved, so slow motion is drawn a few times a second rather
// than sixty; for a while after input every change is drawn at once.
constexpr float kSettledTolerance = 0.5f;
constexpr double kInputSettle = 1.0; // seconds after input while every change is drawn
// How long the window says where a damaged save went and which backup holds the game.
constexpr double kDamageNoticeSeconds = 30.0;
// A screen that stayed the same for a while is recorded only every few frames (the game
// still runs every frame): a change then shows at most that many frames late, and every
// frame is recorded again from the first change on.
constexpr int kStillFramesBeforeResting = 2;
constexpr int kRestingRecordEvery = 10;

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

void connectLifecycle(SdlPlatform& platform, Game& game) {
    // Closing, pausing or going to the background: the closing saves and a flush. The game
    // carries on when it comes back; the frame cap keeps its timers from jumping.
    platform.onSuspend = [&game] { game.close(); };
}

std::filesystem::path userCacheFolder() {
    return RasterCache::userFolder();
}

std::optional<int> runWindowed(Game::Options options, const PlatformSettings& settings) {
    StartTimes unmarked;
    StartTimes& times = settings.times != nullptr ? *settings.times : unmarked;
    StderrLog log; // the platform's own messages, before the game exists
    // The last start's first pictures are decoded while the window opens, and the font
    // lookup reads its configuration (its first use costs a few milliseconds).
    RasterCache rasters(settings.rasterCache, &log);
    rasters.prefetch();
    std::jthread fontLookup([] {
        std::string ignored;
        TextRenderer::findFonts(ignored);
    });

    // Every sound is made from its recipe at the device's rate; no device means silence.
    // The device opens once the first frame is shown: a start waits for the window only.
    SdlAudio audio(
        [](std::string_view name, int rate) -> std::optional<SdlAudio::Pcm> {
            auto sound = synthesiseSound(name, rate);
            if (!sound)
                return std::nullopt;
            return SdlAudio::Pcm{std::move(sound->samples), sound->channels};
        },
        &log,
        // Music is made as it plays, never a whole piece up front.
        [](std::string_view name, int rate, bool loop) -> SdlAudio::Stream {
            std::shared_ptr<SoundStream> stream = streamSound(name, rate, loop);
            if (!stream)
                return {};
            return [stream](std::int16_t* out, std::size_t frames) {
                return stream->read(out, frames);
            };
        },
        SdlAudio::Opening::Later);
    SdlBrowser browser(&log);
    SdlScreenCapture capture(nullptr);
    KeysRelay keys;
    // The game (its save opened, its first scene built) is made while the window opens,
    // which mostly waits on the display. It touches nothing of SDL's, and nothing that reads
    // the C locale (no printf-style float, no strtod): SDL's X11 start sets the process's
    // locale to the user's for a moment. The catalogue, parsed as JSON, is read before.
    // Where no window is likely, it waits for the window: a game that cannot be shown
    // should not open (and make) a save.
    std::unique_ptr<Game> made;
    auto build = [&] {
        made = std::make_unique<Game>(std::move(options),
                                      Game::Platform{&audio, &keys, &browser, &capture});
    };
    std::jthread building;
    if (SdlPlatform::displayLikely())
        building = std::jthread(build);

    SdlPlatform::Options po;
    po.width = settings.width;
    po.height = settings.height;
    auto platform = SdlPlatform::create(po, log);
    if (!platform)
        return std::nullopt;
    times.mark("window and renderer");
    fontLookup.join();
    SceneView view(platform->renderer(), settings.artDirectory, &log, &rasters);
    view.setScreenKept(platform->softwareRenderer());
    times.mark("scene view and fonts");
    if (building.joinable())
        building.join();
    else
        build();
    Game& game = *made;
    keys.setTarget(&view.input());
    capture.setRenderer(platform->renderer());
    times.mark("game and first scene");
    capture.setDrawFrame([&] { view.draw(game.scene()); });
    connectLifecycle(*platform, game);

    platform->frameTime();
    double sinceInput = 0.0;
    double played = 0.0; // how long the damaged save's notice has been up
    std::string damage;
    int stillFrames = 0; // frames recorded in a row that showed nothing new
    int presented = 0;
    // The game asking to quit ends the loop as a closed window does, into the same closing.
    while (!game.quitRequested() && platform->pollEvents([&](const SDL_Event& e) {
        if (isInput(e))
            sinceInput = 0.0;
        if (losesScreen(e)) {
            view.invalidate();
            stillFrames = 0;
        }
        view.handleEvent(e, game.scene());
    })) {
        const double dt = platform->frameTime();
        if (presented > 0)
            audio.openWhenReady();
        game.frame(dt);
        view.endFrame();
        if (presented == 0)
            times.mark("first game frame");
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
        if (game.saveWasDamaged() && played < kDamageNoticeSeconds) {
            played += dt;
            damage = game.damageText(es);
            notice = damage;
        } else if (game.saveInUse())
            notice = es ? "La partida está abierta en otra copia del juego: esta no guarda"
                        : "This save is open in another copy of the game: this one does not "
                          "save";
        else if (game.commitFailing())
            notice =
                es ? "No se puede guardar: se sigue intentando" : "Saving is failing: still trying";
        const float tolerance = sinceInput < kInputSettle ? 0.0f : kSettledTolerance;
        const bool drawn = view.drawIfChanged(game.scene(), notice, tolerance);
        if (drawn && presented == 0)
            times.mark("first frame drawn");
        if (drawn) {
            stillFrames = 0;
            platform->present();
            if (presented++ == 0) {
                times.mark("first frame presented");
                rasters.rememberFirstFrame();
                if (times.enabled())
                    break;
            }
        } else {
            ++stillFrames;
            platform->skipPresent();
        }
    }
    game.close();
    times.mark("closed");
    rasters.flush();
    // Before the view and the window it may still reach while it is taken down.
    made.reset();
    return 0;
}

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
