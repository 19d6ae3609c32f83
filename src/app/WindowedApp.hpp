// WindowedApp: the game on the SDL2 platform: in a window, or drawn offscreen for a script
// (--headless --render) so its screenshots show what a player would see.
#pragma once

#include "app/Game.hpp"

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace greenrow {

// Whether this build has the platform layer at all.
bool platformAvailable();

// Plays in a window until the player closes it. Empty when no window could be opened (no
// display): the caller then says so and falls back.
std::optional<int> runWindowed(Game::Options options, const std::filesystem::path& artDirectory,
                               int width = 1280, int height = 720);

// Plays `script` with the scene drawn offscreen by the software renderer; returns the script
// runner's status, or empty when nothing can render.
std::optional<int> runRenderedScript(Game::Options options,
                                     const std::filesystem::path& artDirectory,
                                     std::istream& script, int width = 1280, int height = 720);

// The save file of a windowed game: in the user's data directory.
std::optional<std::filesystem::path> defaultSavePath();

#ifdef GREENROW_HAS_PLATFORM
class SdlPlatform;
// Going away (focus lost, minimised, sent to the background, ended) runs the game's closing
// saves and flushes its store; the game carries on when the app comes back.
void connectLifecycle(SdlPlatform& platform, Game& game);
#endif

} // namespace greenrow
