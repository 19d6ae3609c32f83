// SdlPlatform: SDL2's window and renderer for the game, or, headless (--render), the same
// drawing on the offscreen video driver with the software renderer. It paces frames at
// 60 per second (vsync when the display gives it, else by waiting for events for the rest
// of the frame, never by spinning) and turns the app's lifecycle into two callbacks: onSuspend when
// the app goes to the background, loses focus, is minimised or is being ended (run the closing
// saves and flush there), onResume when it is back.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace greenrow {

class Log;

class SdlPlatform {
public:
    // The smallest window the player can size it to (a headless run takes any size).
    static constexpr int kMinimumWidth = 960;
    static constexpr int kMinimumHeight = 540;

    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Greenrow";
        // The offscreen video driver and the software renderer: nothing is shown.
        bool headless = false;
        // Frames per second at most; 0 runs unpaced (a headless script as fast as it can).
        int framesPerSecond = 60;
    };

    // Null, with the reason logged, when SDL cannot give a window and a renderer.
    static std::unique_ptr<SdlPlatform> create(const Options& options, Log& log);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool headless() const { return headless_; }
    bool vsync() const { return vsync_; }
    bool softwareRenderer() const { return software_; }
    // The renderer's output in pixels (larger than the window's points on high-DPI screens).
    glm::ivec2 pixelSize() const;
    glm::ivec2 windowSize() const;

    std::function<void()> onSuspend;
    std::function<void()> onResume;

    // Takes every waiting event, handles the lifecycle ones and passes each event on to
    // `forward`. While minimised or in the background it waits for events a while rather
    // than spinning. False once the app should end (quit, or its window closed).
    bool pollEvents(const std::function<void(const SDL_Event&)>& forward);
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    // Nothing should be drawn (minimised, or in the background on a phone).
    bool hidden() const { return minimised_ || background_; }
    bool suspended() const { return suspended_; }

    // Real seconds since the previous call (0 the first time); the engine caps what the
    // game's timers see, so a long suspension does not make them jump.
    double frameTime();
    // Where the frame clock and the pacing read the time, in seconds; the machine's
    // performance counter by default (tests hand in a clock of their own).
    void setTimeSource(std::function<double()> source) { timeSource_ = std::move(source); }
    // Shows the drawn frame, then waits what is left of the frame's share of a second (less
    // when input arrives).
    void present();
    // Keeps the frame's pace without showing anything new (nothing on screen changed).
    void skipPresent();

    // Which renderer the window asks for: the environment's GREENROW_RENDERER, "software"
    // or "gpu" (OpenGL even on a CPU rasteriser); otherwise OpenGL unless it turns out to
    // run on the CPU, where SDL's software renderer is faster and far smaller.
    enum class RendererChoice { Auto, Software, Accelerated };
    static RendererChoice rendererChoice();
    // Whether the machine shows any GPU device (always true where that cannot be told).
    static bool gpuDevicePresent();
    // Whether a window is likely to open here, judged without starting SDL: a display
    // named in the environment (or a system that always has one), and no video driver
    // forced that shows nothing.
    static bool displayLikely();
    // Whether an OpenGL renderer string names a CPU rasteriser (llvmpipe, softpipe, swrast).
    static bool cpuRasteriser(std::string_view glRenderer);
    // The OpenGL renderer string behind an SDL OpenGL renderer; empty for any other.
    static std::string glRendererName(SDL_Renderer* renderer);

    // Handles one event as pollEvents does (tests feed lifecycle events through it).
    void handleLifecycle(const SDL_Event& event);

private:
    SdlPlatform() = default;
    void pace(double interval);
    // Waits for `deadline` (seconds on now()'s clock); true when an event came first.
    bool waitUntil(double deadline, double interval);
    void suspend();
    void resume();
    double now() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Log* log_ = nullptr;
    bool headless_ = false;
    bool vsync_ = false;
    bool software_ = false;
    int framesPerSecond_ = 60;
    bool quit_ = false;
    bool suspended_ = false;
    bool minimised_ = false;
    bool background_ = false;
    double lastFrame_ = -1.0;
    double deadline_ = -1.0;
    std::function<double()> timeSource_;
};

} // namespace greenrow
