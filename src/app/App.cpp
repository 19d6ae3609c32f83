// App: reads the command line and runs the headless game, with or without a script.
#include "app/App.hpp"

#include "app/CommandLine.hpp"
#include "app/Game.hpp"
#include "app/ScriptRunner.hpp"
#include "content/Catalog.hpp"
#include "content/CatalogCheck.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <variant>
#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

namespace greenrow {

namespace {

// The game's data: --data, else $GREENROW_DATA, else the directory the game was built with.
std::filesystem::path dataDirectory(const CommandLine& line) {
    if (line.dataDir)
        return *line.dataDir;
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
        return nullptr;
    }
    return std::make_shared<const Catalog>(std::get<Catalog>(std::move(loaded)));
}

int runHeadless(const CommandLine& line) {
    auto catalog = loadGameCatalog(dataDirectory(line));
    if (!catalog) {
        std::cerr << "greenrow: the game's data has faults; it cannot start\n";
        return 1;
    }
    Game::Options options;
    options.savePath = line.save;
    // Headless time is always a virtual calendar moved by the frames, so scripts can move it
    // too; it starts at --now or at the machine's local time.
    options.startTime = line.now ? *line.now
                                 : CalendarTime::fromSystemClock(std::chrono::system_clock::now());
    options.seed = line.seed;
    options.firstScene = line.scene;
    options.content.catalog = std::move(catalog);
    options.content.developerPanel = line.dev;
    Game game(std::move(options));

    int status = ScriptRunner::kExitDone;
    if (line.script) {
        ScriptRunner runner(game, std::cout, std::cerr);
        if (*line.script == "-") {
            status = runner.run(std::cin);
        } else {
            std::ifstream file(*line.script);
            if (!file) {
                std::cerr << "greenrow: cannot read the script " << *line.script << '\n';
                return ScriptRunner::kExitScriptError;
            }
            status = runner.run(file);
        }
    }
    // The script is over: the player quits, and the game saves as it does on closing.
    game.close();
    std::cout.flush();
    return status;
}

} // namespace

int runApp(int argc, char** argv) {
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
    if (line.checkData)
        return checkDataFile(line.checkFile ? *line.checkFile : dataDirectory(line) / "catalog.json",
                             std::cout);
    if (!line.headless) {
        std::cerr << "greenrow: this build has no window yet; run it with --headless\n"
                  << usageText();
        return 2;
    }
    return runHeadless(line);
}

} // namespace greenrow
