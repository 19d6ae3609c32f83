// The app's lifecycle as the platform reports it: going away (focus lost, minimised, sent
// to the background, ended) suspends once, so the closing saves run once; coming back
// resumes once everything that hid the app is over; closing the window or quitting ends;
// the frame clock gives the time between frames as its time source tells it. OpenGL on a
// CPU rasteriser is told from a GPU by its renderer string, and the choice can be forced
// from the environment.
#include "HeadlessSdl.hpp"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace greenrow {
namespace {

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

class SdlPlatformTest : public HeadlessSdl {};

TEST_F(SdlPlatformTest, HeadlessRunsOnTheSoftwareRendererAtTheAskedSize) {
    EXPECT_TRUE(platform->headless());
    EXPECT_TRUE(platform->softwareRenderer());
    EXPECT_EQ(platform->pixelSize(), glm::ivec2(1280, 720));
    open(2400, 1080);
    EXPECT_EQ(platform->pixelSize(), glm::ivec2(2400, 1080));
    EXPECT_DOUBLE_EQ(platform->frameTime(), 0.0);
    EXPECT_GE(platform->frameTime(), 0.0);
}

TEST_F(SdlPlatformTest, FrameTimeIsTheTimeSinceThePreviousFrameOnTheClockItReads) {
    double now = 500.0;
    platform->setTimeSource([&] { return now; });
    const struct {
        double at;
        double frameTime;
    } steps[] = {
        {500.0, 0.0},     // the first frame has no previous one
        {500.25, 0.25},   // a quarter of a second
        {500.25, 0.0},    // no time passed
        {501.0, 0.75},    //
        {4101.0, 3600.0}, // an hour away: all of it (the engine caps what timers see)
        {4100.5, 0.0},    // a clock stepping back never gives a negative frame
        {4100.6, 0.1},    // and counts on from where it stands
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at);
        now = step.at;
        EXPECT_NEAR(platform->frameTime(), step.frameTime, 1e-9);
    }
}

TEST(SdlRendererChoiceTest, CpuRasterisersAreToldFromGpusAndTheChoiceCanBeForced) {
    const std::pair<const char*, bool> names[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& [name, cpu] : names)
        EXPECT_EQ(SdlPlatform::cpuRasteriser(name), cpu) << name;

    const char* before = std::getenv("GREENROW_RENDERER");
    const std::string saved = before != nullptr ? before : "";
    const std::pair<const char*, SdlPlatform::RendererChoice> choices[] = {
        {"software", SdlPlatform::RendererChoice::Software},
        {"gpu", SdlPlatform::RendererChoice::Accelerated},
        {"", SdlPlatform::RendererChoice::Auto},
        {"anything else", SdlPlatform::RendererChoice::Auto},
    };
    for (const auto& [value, choice] : choices) {
        setenv("GREENROW_RENDERER", value, 1);
        EXPECT_EQ(SdlPlatform::rendererChoice(), choice) << value;
    }
    if (before != nullptr)
        setenv("GREENROW_RENDERER", saved.c_str(), 1);
    else
        unsetenv("GREENROW_RENDERER");
}

TEST(SdlDisplayTest, AWindowIsLikelyOnlyWithADisplayNamedAndNoDriverThatShowsNothing) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
        bool likely;
    };
    const Case cases[] = {
        {":0", nullptr, nullptr, true},      {nullptr, "wayland-0", nullptr, true},
        {nullptr, nullptr, nullptr, false},  {"", "", nullptr, false},
        {":0", nullptr, "offscreen", false}, {":0", nullptr, "dummy", false},
        {":0", nullptr, "x11", true},
    };
    for (const Case& c : cases) {
        const char* values[] = {c.display, c.wayland, c.driver};
        for (std::size_t i = 0; i < 3; ++i) {
            if (values[i] != nullptr)
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        EXPECT_EQ(SdlPlatform::displayLikely(), c.likely)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
            << (c.driver ? c.driver : "-");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], saved[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

TEST_F(SdlPlatformTest, SuspendsOnceWhileAwayAndResumesWhenBack) {
    int suspends = 0;
    int resumes = 0;
    platform->onSuspend = [&] { ++suspends; };
    platform->onResume = [&] { ++resumes; };

    platform->handleLifecycle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    platform->handleLifecycle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(suspends, 1);
    EXPECT_TRUE(platform->hidden());
    // Focus back on a window still minimised is not yet a return.
    platform->handleLifecycle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(resumes, 0);
    platform->handleLifecycle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(platform->hidden());

    // A phone: the two background events come as a pair.
    platform->handleLifecycle(appEvent(SDL_APP_WILLENTERBACKGROUND));
    platform->handleLifecycle(appEvent(SDL_APP_DIDENTERBACKGROUND));
    EXPECT_EQ(suspends, 2);
    platform->handleLifecycle(appEvent(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_EQ(resumes, 2);
    EXPECT_FALSE(platform->quitRequested());

    platform->handleLifecycle(appEvent(SDL_APP_TERMINATING));
    EXPECT_EQ(suspends, 3);
    EXPECT_TRUE(platform->quitRequested());
}

TEST_F(SdlPlatformTest, ClosingTheWindowOrQuittingEndsThePollingLoop) {
    int forwarded = 0;
    EXPECT_TRUE(platform->pollEvents([&](const SDL_Event&) { ++forwarded; }));
    SDL_Event close = windowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_PushEvent(&close);
    EXPECT_FALSE(platform->pollEvents([&](const SDL_Event&) { ++forwarded; }));
    EXPECT_GE(forwarded, 1);

    open(1280, 720);
    SDL_Event quit = appEvent(SDL_QUIT);
    SDL_PushEvent(&quit);
    EXPECT_FALSE(platform->pollEvents({}));
}

} // namespace
} // namespace greenrow
