// WindowedApp: the game on the SDL2 platform: in a window, or drawn offscreen for a script
// (--headless --render) so its screenshots show what a player would see.
#pragma once

#include "app/Game.hpp"

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace greenrow {

class StartTimes;

// What the platform runs need besides the game's options.
struct PlatformSettings {
    std::filesystem::path artDirectory;
    // Where rasterised art is kept between runs; empty keeps none.
    std::filesystem::path rasterCache;
    // The window's (or the offscreen screen's) size in pixels.
    int width = 1280;
    int height = 720;
    // Marks of the start, when they are asked for.
    StartTimes* times = nullptr;
};

// Whether this build has the platform layer at all.
bool platformAvailable();

// Plays in a window until the player closes it. Empty when no window could be opened (no
// display): the caller then says so and falls back.
std::optional<int> runWindowed(Game::Options options, const PlatformSettings& settings);

// Plays `script` with the scene drawn offscreen by the software renderer; returns the script
// runner's status, or empty when nothing can render.
std::optional<int> runRenderedScript(Game::Options options, const PlatformSettings& settings,
                                     std::istream& script);

// The save file of a windowed game: in the user's data directory.
std::optional<std::filesystem::path> defaultSavePath();

#ifdef GREENROW_HAS_PLATFORM
class SdlPlatform;
// Going away (focus lost, minimised, sent to the background, ended) runs the game's closing
// saves and flushes its store; the game carries on when the app comes back.
void connectLifecycle(SdlPlatform& platform, Game& game);
#endif

// The folder that keeps rasterised art between runs: $GREENROW_CACHE, else a greenrow folder
// in the user's cache directory; empty when there is none (or no platform).
std::filesystem::path userCacheFolder();

} // namespace greenrow
