// Game: the game loop shared by the headless runner and the windowed app. It owns the
// services, the save store and the current scene, runs frames, commits the store at the end
// of each, and closes and restarts the game as a player would.
#pragma once

#include "ads/SimulatedAdService.hpp"
#include "app/SystemServices.hpp"
#include "app/VirtualClock.hpp"
#include "content/SceneBuilders.hpp"
#include "engine/Audio.hpp"
#include "engine/CalendarTime.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/Services.hpp"
#include "engine/TestServices.hpp"
#include "store/SaveLock.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace greenrow {

class Game {
public:
    struct Options {
        // None: the store lives in memory for the run.
        std::optional<std::filesystem::path> savePath;
        // Given: the calendar is a virtual clock starting there, moved by frame times.
        // None: the machine's clock.
        std::optional<CalendarTime> startTime;
        // None: seeded from the time (the seed is logged, so a run can be replayed).
        std::optional<std::uint32_t> seed;
        std::string firstScene{kFirstScene};
        // The catalogue and flags every scene is built with.
        SceneContext content;
        // How the simulated advertising service behaves (--ads).
        SimulatedAdService::Mode ads = SimulatedAdService::Mode::Ok;
        // Where the game's own screenshots go (--shots); made at the first picture.
        std::filesystem::path picturesFolder{"Fotos"};
        // Where the player's files cannot be read directly (a browser): called when Import
        // finds no exported save, to ask the player for one; the platform puts it at the
        // path given and imports again.
        std::function<void(const std::filesystem::path&)> askForImport;
    };
    // What the platform supplies (borrowed; it outlives the game). A null pointer gets the
    // headless stand-in: silence, keys held by hand, a logged browser, no screen.
    struct Platform {
        AudioOutput* audio = nullptr;
        Input* input = nullptr;
        Browser* browser = nullptr;
        ScreenCapture* capture = nullptr;
    };

    // Opens the store (its messages go to the log; the game plays on whatever it gives)
    // and builds the first scene; an unknown scene name is logged and builds nothing.
    explicit Game(Options options);
    Game(Options options, Platform platform);
    // On a store made elsewhere (tests, tools); the options' save path is not used.
    Game(Options options, Platform platform, std::unique_ptr<SaveStore> store);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One frame of `dt` seconds: the calendar moves by all of it, the advertising service
    // and then the scene's timers by at most Scene::kMaxFrameTime; then a finished scene
    // load runs the old scene's closing saves, commits and switches scenes, and the store
    // commits what changed.
    void frame(double dt);
    // Closing as a player would: every closing save, then the store flushed.
    void close();
    // Closes, then builds the scene the run started in afresh on the same store and clock.
    // No frame runs.
    void restart();

    Scene& scene() { return *scene_; }
    SaveStore& store() { return *store_; }
    const Clock& clock() const { return *clock_; }
    // Null when the calendar is the machine's clock.
    VirtualClock* virtualClock() { return virtualClock_; }
    StderrLog& log() { return log_; }
    // The keys a headless run holds by hand (used only when the platform gives no input).
    HeldKeysInput& headlessInput() { return headlessInput_; }
    ScreenCapture& capture() { return *services_.capture; }
    SimulatedAdService& ads() { return ads_; }
    std::uint32_t seed() const { return random_.seed(); }
    bool storeOnDisk() const { return storeOnDisk_; }
    // Another copy of the game has the save: this one plays without saving.
    bool saveInUse() const { return saveInUse_; }
    // The save was found damaged at the start: where it went and how to get the game back
    // from the newest backup, for the player (in Spanish or English); empty otherwise.
    bool saveWasDamaged() const { return damage_.has_value(); }
    std::string damageText(bool spanish) const;
    // Whether the last commit failed (its changes are still pending).
    bool commitFailing() const { return commitFailing_; }
    // The game asked to quit (Lifecycle): the front end ends its loop, then closes the game
    // as closing the window does.
    bool quitRequested() const { return quit_.asked; }
    // How much the screen moves. The front end reports the system's wish here
    // (setSystemPrefersReduced: a browser's prefers-reduced-motion, at the start and when it
    // changes); the settings store the player's choice, which wins.
    Motion& motion() { return motion_; }

private:
    class Loader;
    class SceneInput;
    class Transfer;

    std::unique_ptr<Scene> makeScene(const std::string& name);
    void buildScene(const std::string& name);
    void commitStore();
    void finishSceneLoad();

    Options options_;
    StderrLog log_;
    std::unique_ptr<Clock> clock_;
    VirtualClock* virtualClock_ = nullptr;
    SystemRandom random_;
    // Held for as long as the store lives (destroyed after it): one game per save.
    SaveLock saveLock_;
    std::unique_ptr<SaveStore> store_;
    bool storeOnDisk_ = false;
    bool saveInUse_ = false;
    struct DamageNotice {
        std::filesystem::path folder;
        std::optional<std::string> backupDate;
    };
    std::optional<DamageNotice> damage_;
    bool commitFailing_ = false;
    NullAudioOutput headlessAudio_;
    HeldKeysInput headlessInput_;
    LoggingBrowser headlessBrowser_;
    NoScreenCapture headlessCapture_;
    std::unique_ptr<Loader> loader_;
    std::unique_ptr<SceneInput> sceneInput_;
    std::unique_ptr<Transfer> transfer_;
    SimulatedAdService ads_;
    struct QuitRequest : Lifecycle {
        bool asked = false;
        void requestQuit() override { asked = true; }
    };
    QuitRequest quit_;
    Motion motion_;
    Services services_;
    std::unique_ptr<Scene> scene_;
};

} // namespace greenrow
