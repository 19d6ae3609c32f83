// Start-up as a player meets it: from launching the game's process until it presents its
// first frame (it says so on standard error; GREENROW_START_TIMES ends the run there), in the
// window and with --headless --render, each paired in every iteration with the bare SDL
// program that opens the same window and renderer, presents one frame and says so, so a
// busy machine slows both alike. `whole_ratio` is the same over the whole processes, taking
// down included. "warm" is a second start, its rasters in the cache folder; "cold" empties
// that folder first.
#if defined(GREENROW_HAS_PLATFORM) && defined(GREENROW_GAME_BIN) && defined(GREENROW_BARE_START_BIN)

#include "ChildEnvironment.hpp"
#include "platform/sdl/SdlPlatform.hpp"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace greenrow {
namespace {

namespace fs = std::filesystem;

// A whole process run to its end: seconds until it said its first frame was presented
// (on standard error, "first frame presented") and until it ended; negative when it could
// not be run, failed or never said so.
struct Run {
    double presented = -1.0;
    double ended = -1.0;
};

Run runProcess(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    const std::vector<std::string> environment = childEnvironment(environ, env);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    int errors[2];
    if (pipe(errors) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    posix_spawn_file_actions_addclose(&actions, errors[0]);
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(errors[1]);
    if (failed != 0) {
        close(errors[0]);
        return {};
    }
    Run run;
    std::string said;
    char buffer[4096];
    for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        said.append(buffer, static_cast<std::size_t>(got));
        if (run.presented < 0.0 && said.find("first frame presented") != std::string::npos)
            run.presented = since();
    }
    close(errors[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.ended = since();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return run;
}

void startOverBare(benchmark::State& state, bool window, bool warm) {
    if (window && std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: the window cannot open (try Xvfb)");
        return;
    }
    const fs::path dir =
        fs::temp_directory_path() / ("greenrow-start-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<std::string> env{"GREENROW_START_TIMES=1",
                                       "GREENROW_CACHE=" + (dir / "cache").string()};
    std::vector<std::string> game{GREENROW_GAME_BIN, "--save", (dir / "save.db").string()};
    std::vector<std::string> bare{GREENROW_BARE_START_BIN};
    if (!window) {
        game.insert(game.end(), {"--headless", "--render", "--now", "2021-03-07 09:00:00"});
        bare.emplace_back("--headless");
    } else if (SdlPlatform::rendererChoice() == SdlPlatform::RendererChoice::Software ||
               (SdlPlatform::rendererChoice() == SdlPlatform::RendererChoice::Auto &&
                !SdlPlatform::gpuDevicePresent())) {
        // The same renderer as the game's: without a GPU it draws with SDL's software one.
        bare.emplace_back("--software");
    }
    // The save (and, warm, the cache) made by a start before any is timed.
    if (runProcess(game, env).presented < 0.0) {
        state.SkipWithError("the game did not start");
        fs::remove_all(dir);
        return;
    }
    // Timed to the first presented frame, which is what a player waits for; the whole
    // process (its taking down included) is kept beside it.
    double gameSum = 0.0;
    double bareSum = 0.0;
    double gameWhole = 0.0;
    double bareWhole = 0.0;
    for (auto _ : state) {
        if (!warm)
            fs::remove_all(dir / "cache");
        const Run g = runProcess(game, env);
        const Run b = runProcess(bare, {});
        if (g.presented < 0.0 || b.presented < 0.0) {
            state.SkipWithError("a start failed");
            break;
        }
        state.SetIterationTime(g.presented);
        gameSum += g.presented;
        bareSum += b.presented;
        gameWhole += g.ended;
        bareWhole += b.ended;
    }
    fs::remove_all(dir);
    const auto n = static_cast<double>(state.iterations());
    if (n > 0.0 && bareSum > 0.0 && bareWhole > 0.0) {
        state.counters["game_ms"] = gameSum / n * 1000.0;
        state.counters["bare_ms"] = bareSum / n * 1000.0;
        state.counters["ratio"] = gameSum / bareSum;
        state.counters["whole_ratio"] = gameWhole / bareWhole;
    }
}

void BM_StartWindowWarm(benchmark::State& state) {
    startOverBare(state, true, true);
}
void BM_StartWindowCold(benchmark::State& state) {
    startOverBare(state, true, false);
}
void BM_StartHeadlessRenderWarm(benchmark::State& state) {
    startOverBare(state, false, true);
}
void BM_StartHeadlessRenderCold(benchmark::State& state) {
    startOverBare(state, false, false);
}
BENCHMARK(BM_StartWindowWarm)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartWindowCold)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartHeadlessRenderWarm)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartHeadlessRenderCold)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace greenrow

#endif
