// App: reads the command line and runs the headless game, with or without a script.
#include "app/App.hpp"

#include "app/CommandLine.hpp"
#include "app/Game.hpp"
#include "app/ScriptRunner.hpp"

#include <chrono>
#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

namespace greenrow {

namespace {

int runHeadless(const CommandLine& line) {
    Game::Options options;
    options.savePath = line.save;
    // Headless time is always a virtual calendar moved by the frames, so scripts can move it
    // too; it starts at --now or at the machine's local time.
    options.startTime = line.now ? *line.now
                                 : CalendarTime::fromSystemClock(std::chrono::system_clock::now());
    options.seed = line.seed;
    options.firstScene = line.scene;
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
    if (!line.headless) {
        std::cerr << "greenrow: this build has no window yet; run it with --headless\n"
                  << usageText();
        return 2;
    }
    return runHeadless(line);
}

} // namespace greenrow
