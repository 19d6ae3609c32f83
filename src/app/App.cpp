// App: reads the command line and runs the headless game, with or without a script.
#include "app/App.hpp"

#include "app/CommandLine.hpp"
#include "app/Game.hpp"
#include "app/ScriptRunner.hpp"
#include "app/StartTimes.hpp"
#include "app/WindowedApp.hpp"
#include "content/Catalog.hpp"
#include "content/CatalogCheck.hpp"
#include "store/SaveBackups.hpp"
#include "store/SaveExport.hpp"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string_view>
#include <variant>
#include <vector>

namespace greenrow {

namespace {

// The game's data: --data, else $GREENROW_DATA, else the directory the game was built with.
std::filesystem::path dataDirectory(const CommandLine& line) {
    if (line.dataDir)
        return *line.dataDir;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("GREENROW_DATA"); env != nullptr && *env != '\0')
        return env;
    return GREENROW_DATA_DIR;
}

// The catalogue every scene is built from; every fault is printed and the game does not
// start on a broken one.
std::shared_ptr<const Catalog> loadGameCatalog(const std::filesystem::path& dataDir) {
    CatalogLoad loaded = loadCatalog(dataDir / "catalog.json");
    if (auto* faults = std::get_if<CatalogFaults>(&loaded)) {
        for (const auto& message : faults->messages)
            std::cerr << message << '\n';
        // A null catalogue is the sign of failure; runApp() then ends with 1.
        return nullptr;
    }
    return std::make_shared<const Catalog>(std::get<Catalog>(std::move(loaded)));
}

PlatformSettings platformSettings(const CommandLine& line, StartTimes& times) {
    PlatformSettings settings;
    settings.artDirectory = dataDirectory(line) / "art";
    settings.rasterCache = userCacheFolder();
    settings.width = line.width;
    settings.height = line.height;
    // The settings keep a pointer, so times must outlive them; runApp() holds it for the whole
    // run.
    settings.times = &times;
    return settings;
}

// Plays a script: from standard input, a file, or nothing at all.
int playScript(const CommandLine& line, Game::Options options, StartTimes& times) {
    // Both streams are declared out here because script points at one of them until the run ends.
    // With no script given, the empty one is read and ends at once.
    std::ifstream file;
    std::istringstream none;
    std::istream* script = &none;
    if (line.script && *line.script == "-") {
        script = &std::cin;
    } else if (line.script) {
        file.open(*line.script);
        if (!file) {
            std::cerr << "greenrow: cannot read the script " << *line.script << '\n';
            return ScriptRunner::kExitScriptError;
        }
        script = &file;
    }
    if (line.render) {
        // No status means that no offscreen renderer could be had, which is returned as a script
        // error, while a script that ran gives its own status.
        const auto status =
            runRenderedScript(std::move(options), platformSettings(line, times), *script);
        if (!status)
            std::cerr << "greenrow: nothing can render here (no SDL2 offscreen renderer)\n";
        return status.value_or(ScriptRunner::kExitScriptError);
    }
    Game game(std::move(options));
    ScriptRunner runner(game, std::cout, std::cerr);
    const int status = runner.run(*script);
    // The script is over: the player quits, and the game saves as it does on closing.
    game.close();
    std::cout.flush();
    return status;
}

Game::Options optionsFor(const CommandLine& line, std::shared_ptr<const Catalog> catalog) {
    Game::Options options;
    options.savePath = line.save;
    options.startTime = line.now;
    options.seed = line.seed;
    options.firstScene =
        line.scene.value_or(std::string(line.headless ? kFirstScene : kTitleScene));
    options.content.catalog = std::move(catalog);
    options.content.developerPanel = line.dev;
#if defined(__EMSCRIPTEN__)
    // A page cannot close its own tab: in a browser the settings offer no Quit.
    options.content.desktop = line.headless && line.desktop;
#else
    options.content.desktop = !line.headless || line.desktop;
#endif
    options.ads = line.ads;
    if (line.shots) {
        options.picturesFolder = *line.shots;
    } else if (!line.headless || line.render) {
        // Only where pictures can be taken: asking for the user's folder makes it.
        if (const auto save = defaultSavePath())
            options.picturesFolder = save->parent_path() / "Fotos";
    }
    return options;
}

CalendarTime localNow() {
    return CalendarTime::fromSystemClock(std::chrono::system_clock::now());
}

// No display: a minute of scripted play drawn offscreen, its screenshots in a fresh folder.
int playShowcase(const CommandLine& line, std::shared_ptr<const Catalog> catalog,
                 StartTimes& times) {
    // The name ends in the time in seconds, so runs started in different seconds get folders of
    // their own.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("greenrow-screenshots-" + std::to_string(std::time(nullptr)));
    std::error_code ec;
    // An error here is not tested at once: if the folder is missing, current_path() below fails
    // and sets ec again.
    std::filesystem::create_directories(dir, ec);
    // Made absolute before the working directory changes. With the data in "data" and a start from
    // /games this is /games/data/showcase.txt, which still opens after the move.
    const auto script = std::filesystem::absolute(dataDirectory(line) / "showcase.txt");
    std::cout << "greenrow: no display here, so the game plays a scripted minute offscreen.\n"
              << "greenrow: screenshots go to " << dir.string() << '\n';
    // A copy, as the player's command line is const and the showcase needs its own script and
    // modes.
    CommandLine showcase = line;
    showcase.headless = true;
    showcase.render = true;
    showcase.script = script.string();
    // playScript() asks dataDirectory() again after the move, so the absolute path is fixed in the
    // copy, where it comes before the environment variable.
    showcase.dataDir = std::filesystem::absolute(dataDirectory(line));
    Game::Options options = optionsFor(showcase, std::move(catalog));
    options.savePath.reset(); // the player's own save is not touched
    options.picturesFolder = dir;
    // Replaces a start time given on the command line.
    options.startTime = localNow();
    // From here on relative paths lead into the screenshot folder.
    std::filesystem::current_path(dir, ec);
    if (ec) {
        std::cerr << "greenrow: cannot use " << dir.string() << ": " << ec.message() << '\n';
        return 1;
    }
    return playScript(showcase, std::move(options), times);
}

} // namespace

int runApp(int argc, char** argv) {
    StartTimes times;
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    const ParsedCommandLine parsed = parseCommandLine(args);
    if (!parsed.commandLine) {
        std::cerr << "greenrow: " << parsed.error << '\n' << usageText();
        return 2;
    }
    const CommandLine& line = *parsed.commandLine;
    if (line.help) {
        std::cout << usageText();
        return 0;
    }
    if (line.exportFile || line.importFile) {
        const auto save = line.save ? line.save : defaultSavePath();
        if (!save) {
            std::cerr << "greenrow: there is no save folder here\n";
            return 1;
        }
        const auto failure = line.exportFile ? exportSaveFile(*save, *line.exportFile)
                                             : importSaveFile(*save, *line.importFile);
        if (failure) {
            std::cerr << "greenrow: " << *failure << '\n';
            return 1;
        }
        std::cout << "greenrow: "
                  << (line.exportFile
                          ? "the save is written to " + shownText(line.exportFile->string(), 200)
                          : shownText(line.importFile->string(), 200) + " is the save now")
                  << '\n';
        return 0;
    }
    if (line.restoreBackup) {
        const auto save = line.save ? line.save : defaultSavePath();
        if (!save) {
            std::cerr << "greenrow: there is no save folder here\n";
            return 1;
        }
        if (const auto failure = restoreBackup(*save, *line.restoreBackup)) {
            std::cerr << "greenrow: " << *failure << '\n';
            return 1;
        }
        std::cout << "greenrow: backup " << *line.restoreBackup
                  << " is the save again: " << save->string() << '\n';
        return 0;
    }
    if (line.checkData)
        return checkDataFile(
            line.checkFile ? *line.checkFile : dataDirectory(line) / "catalog.json", std::cout);
    auto catalog = loadGameCatalog(dataDirectory(line));
    if (!catalog) {
        std::cerr << "greenrow: the game's data has faults; it cannot start\n";
        return 1;
    }
    times.mark("catalogue");
    if (line.headless) {
        Game::Options options = optionsFor(line, std::move(catalog));
        // Headless time is always a virtual calendar moved by the frames, so scripts can
        // move it too; it starts at --now or at the machine's local time.
        if (!options.startTime)
            options.startTime = localNow();
        return playScript(line, std::move(options), times);
    }
    Game::Options options = optionsFor(line, catalog);
    if (!options.savePath)
        options.savePath = defaultSavePath();
    if (const auto status = runWindowed(std::move(options), platformSettings(line, times))) {
        times.mark("window closed");
        return *status;
    }
    return playShowcase(line, std::move(catalog), times);
}

} // namespace greenrow
