// The runner's time commands: frames, wait, clock, restart and crash.
#include "app/CommandLine.hpp"
#include "app/Game.hpp"
#include "app/ScriptCommands.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace greenrow {

using namespace script;

// Moves the game through time, and restarts or crashes it. frames and wait both end in runFrames,
// one with a count from the script and one with a count worked out from seconds; clock changes
// only the virtual calendar and runs no frames. Arguments are checked before anything moves, so a
// refused command leaves the game where it was.
ScriptRunner::Outcome ScriptRunner::frames(Args args) {
    const auto count = parseCount(args[0]);
    if (!count)
        return error("frames takes a whole number of frames, not " + quoteText(args[0]));
    // The given step applies to each frame: `frames 10 0.5` asks for ten frames of 0.5 seconds,
    // not ten that share it.
    double dt = kFrameTime;
    if (args.size() > 1) {
        const auto given = parseSeconds(args[1]);
        if (!given)
            return error("frames takes a frame time in seconds, not " + quoteText(args[1]));
        dt = *given;
    }
    runFrames(*count, dt);
    return done();
}

ScriptRunner::Outcome ScriptRunner::wait(Args args) {
    const auto seconds = parseSeconds(args[0]);
    if (!seconds)
        return error("wait takes seconds, not " + quoteText(args[0]));
    // Waiting means playing frames of the fixed step, not sleeping; no count comes back when the
    // time is too long.
    const auto count = framesFor(*seconds);
    if (!count)
        return error("wait " + args[0] + " is too long");
    runFrames(*count, kFrameTime);
    return done();
}

ScriptRunner::Outcome ScriptRunner::clock(Args args) {
    VirtualClock* clock = game_->virtualClock();
    if (clock == nullptr)
        return error("the calendar is the machine's clock; start with --now to move it");
    const std::string& arg = args[0];
    // A leading sign picks a relative move; anything else, an empty argument included, goes to the
    // date parser.
    if (!arg.empty() && (arg[0] == '+' || arg[0] == '-')) {
        const std::string_view amount = std::string_view(arg).substr(1);
        // The sign is already cut off, so a second minus is refused here: `clock -90` advances by
        // -90, while `clock +-5` is an error.
        const auto seconds = amount.starts_with('-') ? std::nullopt : parseSeconds(amount);
        if (!seconds)
            return error("clock takes +SECONDS or -SECONDS, not " + quoteText(arg));
        clock->advance(arg[0] == '+' ? *seconds : -*seconds);
        return done();
    }
    const auto when = parseDateTimeArgument(arg);
    if (!when)
        return error("clock takes +S, -S or \"YYYY-MM-DD HH:MM:SS\", not " + quoteText(arg));
    clock->set(*when);
    return done();
}

ScriptRunner::Outcome ScriptRunner::restart(Args) {
    game_->restart();
    return done();
}

ScriptRunner::Outcome ScriptRunner::crash(Args) {
    crash_();
    // Reached only when a handler that returns has been set; this outcome makes run() stop without
    // a message.
    return {Outcome::Kind::Crashed, {}};
}

} // namespace greenrow
