// CommandLine: the options of `greenrow`, parsed strictly, and its usage text.
#pragma once

#include "ads/SimulatedAdService.hpp"
#include "content/SceneBuilders.hpp"
#include "engine/CalendarTime.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace greenrow {

struct CommandLine {
    bool help = false;
    bool headless = false;
    // With --headless: draw offscreen, so screenshots work.
    bool render = false;
    std::optional<std::string> script; // "-": standard input
    std::optional<std::filesystem::path> save;
    std::optional<CalendarTime> now;
    std::optional<std::uint32_t> seed;
    // The first scene when --scene gives none: the title in the window, the nursery headless.
    std::optional<std::string> scene;
    // The developer panel of grants.
    bool dev = false;
    // With --headless: the settings offer Quit, as in the window.
    bool desktop = false;
    // Check a catalogue and exit: the data directory's own, or the file given.
    bool checkData = false;
    std::optional<std::filesystem::path> checkFile;
    // The window's (or the offscreen screen's) size in pixels.
    int width = 1280;
    int height = 720;
    // Where the catalogue and art live (default: the game's data directory).
    std::optional<std::filesystem::path> dataDir;
    // How the simulated advertising service answers.
    SimulatedAdService::Mode ads = SimulatedAdService::Mode::Ok;
    // Put backup N (1 = the newest) of the save back in its place, then exit.
    std::optional<int> restoreBackup;
    // Write the whole save to this JSON file, or load one as the save, then exit.
    std::optional<std::filesystem::path> exportFile;
    std::optional<std::filesystem::path> importFile;
    // Where screenshots go (default: a Fotos folder in the user's data folder).
    std::optional<std::filesystem::path> shots;
};

struct ParsedCommandLine {
    std::optional<CommandLine> commandLine;
    std::string error; // why it was refused, when it was
};

// `args` leaves out the program name.
ParsedCommandLine parseCommandLine(std::span<const std::string_view> args);
std::string usageText();

// Exactly "YYYY-MM-DD HH:MM:SS", a valid calendar date and time.
std::optional<CalendarTime> parseDateTimeArgument(std::string_view text);

} // namespace greenrow
