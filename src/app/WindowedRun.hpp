// WindowedRun: a game in a window: everything it keeps while it runs, and one turn of its
// loop at a time, so the desktop can loop on it and a browser can call it once a frame.
#pragma once

#include "app/Game.hpp"
#include "app/KeysRelay.hpp"
#include "app/StartTimes.hpp"
#include "app/WindowedApp.hpp"
#include "platform/sdl/RasterCache.hpp"
#include "platform/sdl/SceneView.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlBrowser.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/sdl/SdlScreenCapture.hpp"

#include <memory>
#include <string>

namespace greenrow {

class WindowedRun {
public:
    WindowedRun(const PlatformSettings& settings, StartTimes& times);
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    // Opens the window and builds the game; false when no window can be had (no display).
    // `concurrent` lets the game and the font lookup be made on threads while the window
    // opens (a browser has none); `framesPerSecond` 0 leaves the pace to the caller.
    bool start(Game::Options options, bool concurrent, int framesPerSecond);
    // One turn: the events, a frame, and a drawing when the screen changed. False once the
    // game should end.
    bool step();
    // The player is done: the closing saves, and the rasters still waiting written.
    void finish();

    Game& game() { return *game_; }
    // What shows the scene and takes its input; null until the window is open.
    const SceneView* view() const { return view_.get(); }
    // Frames shown so far.
    int presented() const { return presented_; }
    // Nothing on screen has changed for a while and the player has done nothing.
    bool resting() const;
    // Another copy of the game keeps the save (told by the browser's lock), so this one
    // plays on a store in memory and says so.
    bool savedElsewhere = false;
    // The browser keeps nothing of the save (no storage, or its writes fail): the game plays
    // on and says so.
    bool storageFailing = false;
    // The caller slows its own turns at rest (the browser steps a still screen on a slow
    // timer): each turn is then recorded, where a loop running every frame records every
    // tenth.
    bool recordEveryTurn = false;

private:
    PlatformSettings settings_;
    StartTimes& times_;
    StderrLog log_; // the platform's own messages, before the game exists
    RasterCache rasters_;
    SdlAudio audio_;
    SdlBrowser browser_;
    SdlScreenCapture capture_;
    KeysRelay keys_;
    std::unique_ptr<SdlPlatform> platform_;
    std::unique_ptr<SceneView> view_;
    std::unique_ptr<Game> game_;
    double sinceInput_ = 0.0;
    int stillFrames_ = 0; // frames recorded in a row that showed nothing new
    int presented_ = 0;
    double damageShown_ = 0.0; // how long the damaged save's notice has been up
    std::string damage_;
};

} // namespace greenrow
