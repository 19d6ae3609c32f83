// WindowedRun: the window opened beside the game's making, and the loop's turn: events, a
// frame, and a drawing only when the screen changed.
#ifdef GREENROW_HAS_PLATFORM

#include "app/WindowedRun.hpp"

#include "content/SoundSynth.hpp"
#include "platform/sdl/TextRenderer.hpp"
#include "state/Keys.hpp"

#include <string>
#include <thread>

namespace greenrow {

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

WindowedRun::WindowedRun(const PlatformSettings& settings, StartTimes& times)
    : settings_(settings), times_(times), rasters_(settings.rasterCache, &log_),
      audio_(
          [](std::string_view name, int rate) -> std::optional<SdlAudio::Pcm> {
              auto sound = synthesiseSound(name, rate);
              if (!sound)
                  return std::nullopt;
              return SdlAudio::Pcm{std::move(sound->samples), sound->channels};
          },
          &log_,
          // Music is made as it plays, never a whole piece up front.
          [](std::string_view name, int rate, bool loop) -> SdlAudio::Stream {
              std::shared_ptr<SoundStream> stream = streamSound(name, rate, loop);
              if (!stream)
                  return {};
              return [stream](std::int16_t* out, std::size_t frames) {
                  return stream->read(out, frames);
              };
          },
          // The device opens once the first frame is shown: a start waits for the window
          // only.
          SdlAudio::Opening::Later),
      browser_(&log_), capture_(nullptr) {}

bool WindowedRun::start(Game::Options options, bool concurrent, int framesPerSecond) {
    // The last start's first pictures are decoded while the window opens, and the font
    // lookup reads its configuration (its first use costs a few milliseconds).
    rasters_.prefetch();
    auto lookFonts = [] {
        std::string ignored;
        TextRenderer::findFonts(ignored);
    };
    std::jthread fontLookup;
    if (concurrent)
        fontLookup = std::jthread(lookFonts);
    // The game (its save opened, its first scene built) is made while the window opens,
    // which mostly waits on the display. It touches nothing of SDL's, and nothing that
    // reads the C locale (no printf-style float, no strtod): SDL's X11 start sets the
    // process's locale to the user's for a moment. The catalogue, parsed as JSON, is
    // read before. Where no window is likely, it waits for the window: a game that
    // cannot be shown should not open (and make) a save.
    auto build = [&] {
        game_ = std::make_unique<Game>(std::move(options),
                                       Game::Platform{&audio_, &keys_, &browser_, &capture_});
    };
    std::jthread building;
    if (concurrent && SdlPlatform::displayLikely())
        building = std::jthread(build);

    SdlPlatform::Options po;
    po.width = settings_.width;
    po.height = settings_.height;
    po.framesPerSecond = framesPerSecond;
    platform_ = SdlPlatform::create(po, log_);
    if (!platform_)
        return false;
    times_.mark("window and renderer");
    if (fontLookup.joinable())
        fontLookup.join();
    else
        lookFonts();
    view_ = std::make_unique<SceneView>(platform_->renderer(), settings_.artDirectory, &log_,
                                        &rasters_);
    view_->setScreenKept(platform_->softwareRenderer());
    times_.mark("scene view and fonts");
    if (building.joinable())
        building.join();
    else
        build();
    keys_.setTarget(&view_->input());
    capture_.setRenderer(platform_->renderer());
    times_.mark("game and first scene");
    capture_.setDrawFrame([this] { view_->draw(game_->scene()); });
    connectLifecycle(*platform_, *game_);
    platform_->frameTime();
    return true;
}

bool WindowedRun::step() {
    // The game asking to quit ends the loop as a closed window does, into the same closing.
    if (game_->quitRequested())
        return false;
    if (!platform_->pollEvents([&](const SDL_Event& e) {
            if (isInput(e))
                sinceInput_ = 0.0;
            if (losesScreen(e)) {
                view_->invalidate();
                stillFrames_ = 0;
            }
            view_->handleEvent(e, game_->scene());
        }))
        return false;
    Game& game = *game_;
    const double dt = platform_->frameTime();
    if (presented_ > 0)
        audio_.openWhenReady();
    game.frame(dt);
    view_->endFrame();
    if (presented_ == 0)
        times_.mark("first game frame");
    sinceInput_ += dt;
    // The damaged save's notice counts its time on every frame, drawn or not, so it is up
    // for its seconds of play however still the screen is.
    if (game.saveWasDamaged())
        damageShown_ += dt;
    if (platform_->hidden())
        return true;
    if (resting() && !recordEveryTurn && stillFrames_ % kRestingRecordEvery != 0) {
        ++stillFrames_;
        platform_->skipPresent();
        return true;
    }
    const bool es = game.store().getString(keys::kIdioma) == "es";
    std::string_view notice;
    if (game.saveWasDamaged() && damageShown_ < kDamageNoticeSeconds) {
        damage_ = game.damageText(es);
        notice = damage_;
    } else if (game.saveInUse() || savedElsewhere)
        notice = es ? "La partida está abierta en otra copia del juego: esta no guarda"
                    : "This save is open in another copy of the game: this one does not "
                      "save";
    else if (storageFailing)
        notice = es ? "Este navegador no guarda la partida: se pierde al cerrar la página"
                    : "This browser is not keeping the game: it is lost when the page closes";
    else if (game.commitFailing())
        notice =
            es ? "No se puede guardar: se sigue intentando" : "Saving is failing: still trying";
    const float tolerance = sinceInput_ < kInputSettle ? 0.0f : kSettledTolerance;
    const bool drawn = view_->drawIfChanged(game.scene(), notice, tolerance);
    if (drawn && presented_ == 0)
        times_.mark("first frame drawn");
    if (!drawn) {
        ++stillFrames_;
        platform_->skipPresent();
        return true;
    }
    stillFrames_ = 0;
    platform_->present();
    if (presented_++ == 0) {
        times_.mark("first frame presented");
        rasters_.rememberFirstFrame();
        if (times_.enabled())
            return false;
    }
    return true;
}

bool WindowedRun::resting() const {
    return sinceInput_ >= kInputSettle && stillFrames_ >= kStillFramesBeforeResting;
}

void WindowedRun::finish() {
    game_->close();
    times_.mark("closed");
    rasters_.flush();
    // Before the view and the window it may still reach while it is taken down.
    game_.reset();
}

} // namespace greenrow

#endif
