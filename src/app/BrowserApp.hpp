// BrowserApp: the game on a web page. The browser drives the frames (one turn of the
// windowed loop per animation frame, never a blocking wait), the save folder lives on
// IndexedDB (written there after each commit and when the page is hidden), and the page's
// back button is the game's back key.
#pragma once

#include "app/Game.hpp"
#include "app/WindowedApp.hpp"

#include <filesystem>
#include <optional>

namespace greenrow {

#if defined(__EMSCRIPTEN__)
// Starts the game on the page's canvas and returns at once; the browser runs it from then on.
std::optional<int> runInBrowser(Game::Options options, const PlatformSettings& settings);
// The save in the folder the page keeps on IndexedDB.
std::filesystem::path browserSavePath();
#endif

} // namespace greenrow
