// SdlPlatform: starting SDL, the window and renderer, events of the app's life, pacing.
#include "platform/sdl/SdlPlatform.hpp"

#include "engine/Services.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace greenrow {

SdlPlatform::RendererChoice SdlPlatform::rendererChoice() {
    const char* value = SDL_getenv("GREENROW_RENDERER");
    const std::string v = value != nullptr ? value : "";
    if (v == "software")
        return RendererChoice::Software;
    if (v == "gpu")
        return RendererChoice::Accelerated;
    return RendererChoice::Auto;
}

bool SdlPlatform::displayLikely() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy"))
        return false;
#if defined(__linux__) && !defined(__ANDROID__)
    const auto named = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return named("DISPLAY") || named("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

bool SdlPlatform::gpuDevicePresent() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Every GPU driver on Linux shows a device node; without one only a CPU rasteriser is left.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card"))
            return true;
    }
    return std::filesystem::exists("/dev/nvidia0", error);
#else
    return true;
#endif
}

bool SdlPlatform::cpuRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos)
            return true;
    return false;
}

std::string SdlPlatform::glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string_view(info.name).find("opengl") == std::string_view::npos)
        return {};
    // The renderer's context is current once it exists.
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

std::unique_ptr<SdlPlatform> SdlPlatform::create(const Options& options, Log& log) {
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->log_ = &log;
    p->headless_ = options.headless;
    p->framesPerSecond_ = std::max(0, options.framesPerSecond);

    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // A phone's back key arrives as a key, which the game reads as escape.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Presses are routed once: touches as touches, the mouse as the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // The software renderer draws straight into the window's memory; no GPU library
        // is loaded behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log.error(std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // Without a display SDL may settle on a driver that shows nothing; a window nobody can
    // see is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.headless && (driver == "offscreen" || driver == "dummy")) {
        log.warning("no display to open a window on (video driver " + driver + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }

    const int w = std::max(320, options.width);
    const int h = std::max(180, options.height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless)
        flags |= SDL_WINDOW_HIDDEN;
    p->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (p->window_ == nullptr) {
        log.error(std::string("cannot open the game window: ") + SDL_GetError());
        return nullptr;
    }
    // A landscape minimum; any other shape is letterboxed by the scene view. A page takes
    // whatever the phone's screen is.
#if !defined(__EMSCRIPTEN__)
    if (!options.headless)
        SDL_SetWindowMinimumSize(p->window_, kMinimumWidth, kMinimumHeight);
#endif

    RendererChoice choice = rendererChoice();
    // With no GPU device at all, OpenGL could only run on the CPU: it is not even loaded.
    if (choice == RendererChoice::Auto && !gpuDevicePresent())
        choice = RendererChoice::Software;
    if (!options.headless && choice != RendererChoice::Software) {
        p->renderer_ = SDL_CreateRenderer(p->window_, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (p->renderer_ == nullptr)
            p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_ACCELERATED);
        // OpenGL on a CPU rasteriser draws this game slower and in far more memory than
        // SDL's own software renderer; a real GPU keeps it.
        if (p->renderer_ != nullptr && choice == RendererChoice::Auto) {
            const std::string gl = glRendererName(p->renderer_);
            if (cpuRasteriser(gl)) {
                log.info("OpenGL runs on the CPU (" + gl + "): drawing with the software renderer");
                SDL_DestroyRenderer(p->renderer_);
                p->renderer_ = nullptr;
            }
        }
    }
    if (p->renderer_ == nullptr) {
        // The software renderer shows its frames through the window's own framebuffer,
        // never through OpenGL (which SDL would otherwise load to decide).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (p->renderer_ == nullptr) {
        log.error(std::string("cannot draw in the game window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(p->renderer_, &info) == 0) {
        p->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // Only a display's vsync paces frames; the software renderer's flag does not wait.
        p->vsync_ = !p->software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        log.info(std::string("drawing with ") + (info.name != nullptr ? info.name : "?") + " on " +
                 SDL_GetCurrentVideoDriver() + (p->vsync_ ? ", vsync" : ""));
    }
    SDL_SetRenderDrawBlendMode(p->renderer_, SDL_BLENDMODE_BLEND);
    // Desktop SDL starts with text input on; it is only wanted while a field has focus
    // (on a phone it raises the keyboard).
    SDL_StopTextInput();
    return p;
}

SdlPlatform::~SdlPlatform() {
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

glm::ivec2 SdlPlatform::pixelSize() const {
    int w = 0;
    int h = 0;
    if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0)
        return windowSize();
    return {w, h};
}

glm::ivec2 SdlPlatform::windowSize() const {
    int w = 0;
    int h = 0;
    if (window_ != nullptr)
        SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void SdlPlatform::suspend() {
    if (suspended_)
        return;
    suspended_ = true;
    if (onSuspend)
        onSuspend();
}

void SdlPlatform::resume() {
    if (!suspended_ || minimised_ || background_)
        return;
    suspended_ = false;
    if (onResume)
        onResume();
}

void SdlPlatform::handleLifecycle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_APP_TERMINATING:
        suspend();
        quit_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        background_ = true;
        suspend();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        background_ = false;
        resume();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            suspend();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            suspend();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            resume();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            resume();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

bool SdlPlatform::pollEvents(const std::function<void(const SDL_Event&)>& forward) {
    SDL_Event event;
    bool have = false;
#if defined(__EMSCRIPTEN__)
    // The browser calls one frame at a time, and none while the page is hidden: a wait here
    // would block the page.
    have = SDL_PollEvent(&event) != 0;
#else
    // Hidden: nothing to draw, so wait for the world to change instead of looping.
    if (hidden() && !quit_)
        have = SDL_WaitEventTimeout(&event, 100) != 0;
    else
        have = SDL_PollEvent(&event) != 0;
#endif
    while (have) {
        handleLifecycle(event);
        if (forward)
            forward(event);
        have = SDL_PollEvent(&event) != 0;
    }
    return !quit_;
}

double SdlPlatform::now() const {
    if (timeSource_)
        return timeSource_();
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double SdlPlatform::frameTime() {
    const double t = now();
    const double dt = lastFrame_ < 0.0 ? 0.0 : std::max(0.0, t - lastFrame_);
    lastFrame_ = t;
    return dt;
}

void SdlPlatform::present() {
    if (renderer_ != nullptr)
        SDL_RenderPresent(renderer_);
    if (framesPerSecond_ <= 0)
        return;
    // With vsync the display does the waiting; the cap sits a little above its rate and
    // only takes over when vsync is not really there (some drivers ignore it).
    pace(1.0 / (framesPerSecond_ + (vsync_ ? 3 : 0)));
}

void SdlPlatform::skipPresent() {
    if (framesPerSecond_ > 0)
        pace(1.0 / framesPerSecond_);
}

void SdlPlatform::pace(double interval) {
    const double t = now();
    if (deadline_ < 0.0 || t >= deadline_ + interval) {
        deadline_ = t + interval; // the first frame, or far behind: count afresh, never catch up
        return;
    }
    // A slow frame is not followed by a wait; a fast one waits until its share is used.
    if (t < deadline_ && waitUntil(deadline_, interval)) {
        // Woken by an event: the next frame starts now, and the count with it.
        deadline_ = now() + interval;
        return;
    }
    deadline_ = std::max(deadline_, t) + interval;
}

bool SdlPlatform::waitUntil(double deadline, double interval) {
    // Input wakes the loop so that it shows at once, but never sooner than half a frame
    // before its time, so a stream of mouse motion does not race the loop.
    const double earliest = deadline - interval * 0.5;
    const double t = now();
    if (t < earliest)
        SDL_Delay(static_cast<Uint32>((earliest - t) * 1000.0));
    const int rest = static_cast<int>(std::ceil((deadline - now()) * 1000.0));
    return rest > 0 && SDL_WaitEventTimeout(nullptr, rest) == 1;
}

} // namespace greenrow
