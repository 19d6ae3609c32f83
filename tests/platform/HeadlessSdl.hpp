// HeadlessSdl: a fixture for the platform's tests that draw: SDL on its offscreen video
// driver with the software renderer (and the dummy audio driver), plus an art folder of
// its own holding a pale test sprite. Nothing opens a window or needs a display.
#pragma once

#include "engine/TestServices.hpp"
#include "platform/sdl/SdlPlatform.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>

namespace greenrow {

// A screen size, for tests run at several.
struct Size {
    int width;
    int height;
};

inline std::string sizeText(const Size& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

inline void PrintTo(const Size& s, std::ostream* os) {
    *os << sizeText(s);
}

// Names the cases of a test run at several sizes by their size ("1280x720").
inline std::string sizeCaseName(const ::testing::TestParamInfo<Size>& info) {
    return sizeText(info.param);
}

// The shapes the interface is checked at: the reference, a small phone, a wide phone, 4:3
// and the widest kept whole.
inline constexpr Size kInterfaceSizes[] = {
    {1280, 720}, {960, 540}, {2400, 1080}, {1024, 768}, {2520, 1080}};

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

class HeadlessSdl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    void SetUp() override { open(1280, 720); }

    void TearDown() override {
        platform.reset();
        std::error_code ignored;
        std::filesystem::remove_all(art, ignored);
    }

    void open(int width, int height) {
        platform.reset();
        SdlPlatform::Options options;
        options.width = width;
        options.height = height;
        options.headless = true;
        options.framesPerSecond = 0;
        platform = SdlPlatform::create(options, log);
        ASSERT_NE(platform, nullptr) << SDL_GetError();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's name holds a '/': one folder, not a folder in a folder.
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        art = std::filesystem::temp_directory_path() /
              ("greenrow-art-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::create_directories(art);
        // White, so a tint shows as itself.
        writeArt("maceta", "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                           "<rect width='64' height='64' fill='#ffffff'/></svg>");
    }

    void writeArt(const std::string& name, const std::string& svg) {
        std::ofstream(art / (name + ".svg")) << svg;
    }

    Rgba pixel(int x, int y) const {
        Uint8 p[4] = {0, 0, 0, 0};
        const SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(platform->renderer(), &r, SDL_PIXELFORMAT_RGBA32, p, 4);
        return {p[0], p[1], p[2], p[3]};
    }

    MemoryLog log;
    std::unique_ptr<SdlPlatform> platform;
    std::filesystem::path art;
};

} // namespace greenrow
