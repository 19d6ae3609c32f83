// ScriptRunner: the tokenizer, the command table, the line loop and finding objects by path.
// The commands, a group a file, are in the Script*Commands files.
#include "app/ScriptRunner.hpp"

#include "app/Game.hpp"
#include "app/ScriptCommands.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"

#include <array>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

namespace greenrow {

using namespace script;

namespace {

// Turns script text into calls on the game. run() reads a line, tokenizeScriptLine splits it into
// words, and runWords finds the first word in the command table, checks the argument count and
// calls the matching method. The Outcome that comes back decides whether the loop goes on or which
// exit status it returns. Commands reach the game through the shared helpers runFrames, which
// stops once a quit is requested, and findObject, which insists on a single match.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// Walks the line once with a single index; each pass skips a blank, stops at a comment or reads
// one whole word. On an error the words read so far stay in the result, so callers must look at
// `error` before `words`.
ScriptLine tokenizeScriptLine(std::string_view line) {
    ScriptLine result;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (isBlank(c)) {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q != '\\') {
                    word += q;
                    continue;
                }
                // A backslash as the last character has nothing to escape; leaving the loop with
                // `closed` still false reports it as an unclosed word.
                if (i >= line.size())
                    break;
                const char e = line[i++];
                if (e == '"' || e == '\\')
                    word += e;
                else if (e == 'n')
                    word += '\n';
                else {
                    result.error = std::string("unknown escape \\") + e + " in a quoted word";
                    return result;
                }
            }
            if (!closed) {
                result.error = "a quoted word is not closed";
                return result;
            }
            // Keeps `"a"b` from being read as two words or as one; `"a" b` and `"a"#note` are both
            // fine.
            if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                result.error = "a quoted word must be followed by a blank";
                return result;
            }
        } else {
            // A '#' ends a bare word as well, so `a#b` gives only `a`; a word that holds '#' has
            // to be quoted.
            while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                if (line[i] == '"') {
                    result.error = "a quote inside a word (quote the whole word)";
                    return result;
                }
                word += line[i++];
            }
        }
        // An empty quoted word is pushed too, so `""` counts as an argument.
        result.words.push_back(std::move(word));
    }
    return result;
}

// The reverse of the quoted branch in tokenizeScriptLine, so the escapes of the two must change
// together. The text a"b becomes "a\"b", and a line break becomes a backslash and an n, which
// keeps the result on one line. Tabs go through as they are, since a quoted word may hold them.
std::string quoteScriptText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    out += '"';
    return out;
}

// The game and both streams are kept as pointers, so they must outlive the runner. The default
// crash handler flushes by hand because std::_Exit runs no destructors or exit functions, and it
// holds `this`, so it must not be called once the runner is gone.
ScriptRunner::ScriptRunner(Game& game, std::ostream& out, std::ostream& err)
    : game_(&game), out_(&out), err_(&err), crash_([this] {
          // Only what the script printed survives; the game gets no chance to save.
          out_->flush();
          std::cout.flush();
          std::fflush(stdout);
          std::_Exit(kExitCrash);
      }) {}

// The counts leave out the command's own name and are the only guard on how far a method may index
// its `args`: lowering a minimum means the method must test args.size() itself, as frames and tree
// do. The table is static, so the returned span stays valid.
std::span<const ScriptRunner::Command> ScriptRunner::commands() {
    static constexpr std::array kCommands{
        Command{"frames", 1, 2, &ScriptRunner::frames, "frames N [DT]"},
        Command{"wait", 1, 1, &ScriptRunner::wait, "wait SECONDS"},
        Command{"clock", 1, 1, &ScriptRunner::clock,
                "clock +S | clock -S | clock \"YYYY-MM-DD HH:MM:SS\""},
        Command{"restart", 0, 0, &ScriptRunner::restart, "restart"},
        Command{"crash", 0, 0, &ScriptRunner::crash, "crash"},
        Command{"press", 1, 1, &ScriptRunner::press, "press PATH"},
        Command{"tap", 1, 1, &ScriptRunner::tap, "tap PATH"},
        Command{"slide", 2, 2, &ScriptRunner::slide, "slide PATH VALUE"},
        Command{"choose", 2, 2, &ScriptRunner::choose, "choose PATH INDEX"},
        Command{"type", 2, 2, &ScriptRunner::type, "type PATH \"TEXT\""},
        Command{"hold", 2, 2, &ScriptRunner::hold, "hold escape|space SECONDS"},
        Command{"key", 1, 1, &ScriptRunner::key,
                "key tab|shift+tab|up|down|left|right|enter|space|escape"},
        Command{"get", 1, 1, &ScriptRunner::get, "get KEY"},
        Command{"set", 3, 3, &ScriptRunner::set, "set KEY int|float|text VALUE"},
        Command{"delete", 1, 1, &ScriptRunner::deleteKey, "delete KEY"},
        Command{"deleteall", 0, 0, &ScriptRunner::deleteAll, "deleteall"},
        Command{"print", 1, 1, &ScriptRunner::print, "print PATH"},
        Command{"tree", 0, 1, &ScriptRunner::tree, "tree [PATH]"},
        Command{"expect", 2, 4, &ScriptRunner::expect,
                "expect key KEY = VALUE | expect key KEY absent | expect text PATH = \"TEXT\" | "
                "expect active PATH true|false | expect interactable PATH true|false | "
                "expect exists PATH true|false | expect log \"TEXT\" | "
                "expect sprite PATH = NAME|none | expect tint PATH = \"R#G#B#A\" | "
                "expect bar PATH = SIZE"},
        Command{"screenshot", 1, 1, &ScriptRunner::screenshot, "screenshot FILE"},
        Command{"log", 0, 0, &ScriptRunner::log, "log"},
    };
    return kCommands;
}

int ScriptRunner::run(std::istream& script) {
    std::string line;
    int lineNumber = 0;
    while (true) {
        // What was printed is shown before waiting for more script: a program that feeds the
        // script through a pipe can read the answer before it writes the next line.
        if (script.rdbuf()->in_avail() <= 0)
            out_->flush();
        if (!std::getline(script, line))
            break;
        // Blank and comment lines count too, so the number in a message matches the line in the
        // script.
        ++lineNumber;
        // std::getline leaves the '\r' of a CRLF ending, and isBlank does not skip it: `restart`
        // would be looked up with the '\r' attached.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const ScriptLine tokens = tokenizeScriptLine(line);
        // Starts as Done, so a line without words falls through to the quit check and the loop
        // goes on.
        Outcome outcome;
        if (tokens.error)
            outcome = error(*tokens.error);
        else if (!tokens.words.empty())
            outcome = runWords(tokens.words);
        switch (outcome.kind) {
        case Outcome::Kind::Done:
            if (game_->quitRequested()) {
                // As the window would: the caller closes the game; nothing after is played.
                *out_ << "the game quit at line " << lineNumber << '\n';
                return kExitDone;
            }
            continue;
        case Outcome::Kind::ExpectFailed:
            // Flushed before the message is written, so the output of earlier commands comes ahead
            // of it when both streams go to one place.
            out_->flush();
            *err_ << "line " << lineNumber << ": expect failed: " << outcome.message << '\n';
            return kExitExpectFailed;
        case Outcome::Kind::Error:
            out_->flush();
            *err_ << "line " << lineNumber << ": error: " << outcome.message << '\n';
            return kExitScriptError;
        case Outcome::Kind::Crashed:
            return kExitCrash;
        }
    }
    return kExitDone;
}

ScriptRunner::Outcome ScriptRunner::runWords(const std::vector<std::string>& words) {
    const std::string& name = words.front();
    for (const Command& command : commands()) {
        if (command.name != name)
            continue;
        // A view into `words`, which run() keeps alive for the whole call; a command that stores
        // its arguments must copy them. With one word the span is empty.
        const Args args(words.data() + 1, words.size() - 1);
        if (args.size() < command.minArgs || args.size() > command.maxArgs)
            return error("usage: " + std::string(command.usage));
        return (this->*command.run)(args);
    }
    return error("unknown command " + quoteText(name));
}

// The quit request is tested before each frame, so a game that quits in frame 3 of 10 gets no
// fourth frame. A count of 0 runs nothing.
void ScriptRunner::runFrames(std::int64_t count, double dt) {
    for (std::int64_t i = 0; i < count && !game_->quitRequested(); ++i)
        game_->frame(dt);
}

ScriptRunner::Found ScriptRunner::findObject(std::string_view path) const {
    const auto matches = game_->scene().findByPath(path);
    if (matches.empty())
        return {nullptr, "no object at " + quoteText(path)};
    // Ambiguity is an error instead of a pick of the first match; the full paths are listed so
    // that the script can use a longer one.
    if (matches.size() > 1) {
        std::string list;
        for (const SceneObject* o : matches)
            list += (list.empty() ? "" : ", ") + o->path();
        return {nullptr, quoteText(path) + " matches " + std::to_string(matches.size()) +
                             " objects: " + list};
    }
    return {matches.front(), {}};
}

} // namespace greenrow
