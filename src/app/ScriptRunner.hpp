// ScriptRunner: plays a headless script against the game, one command per line between
// frames, as a player's input would arrive. The tokenizer is here too: blanks separate
// words, '#' outside quotes starts a comment, and a double-quoted word may hold blanks and
// the escapes \" \\ \n.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace greenrow {

class Game;
class SceneObject;

struct ScriptLine {
    std::vector<std::string> words;
    std::optional<std::string> error; // why the line cannot be read
};

ScriptLine tokenizeScriptLine(std::string_view line);
// The quoted word that reads back as `text`.
std::string quoteScriptText(std::string_view text);

class ScriptRunner {
public:
    static constexpr int kExitDone = 0;
    static constexpr int kExitExpectFailed = 1;
    static constexpr int kExitScriptError = 2;
    static constexpr int kExitCrash = 137;

    // Command output goes to `out`; failures and script errors to `err`.
    ScriptRunner(Game& game, std::ostream& out, std::ostream& err);

    // Runs line after line up to the end or the first failure; returns the exit status.
    int run(std::istream& script);
    // What `crash` does; by default the process ends at once with kExitCrash, after
    // flushing standard output only. If the handler returns, run() returns kExitCrash.
    void setCrashHandler(std::function<void()> handler) { crash_ = std::move(handler); }
    // What `key NAME` sends: the key NAME going down (true) or up, through the window's
    // input path; false when there is no such key. Without one, `key` is a script error.
    using KeySender = std::function<bool(std::string_view name, bool down)>;
    void setKeySender(KeySender sender) { keys_ = std::move(sender); }

private:
    using Args = std::span<const std::string>;
    struct Outcome {
        enum class Kind { Done, ExpectFailed, Error, Crashed };
        Kind kind = Kind::Done;
        std::string message;
    };
    struct Command {
        std::string_view name;
        std::size_t minArgs;
        std::size_t maxArgs;
        Outcome (ScriptRunner::*run)(Args);
        std::string_view usage;
    };
    struct Found {
        SceneObject* object = nullptr;
        std::string error;
    };
    template <class T> struct Control {
        T* control = nullptr;
        std::string error;
    };

    static std::span<const Command> commands();
    static Outcome done() { return {}; }
    static Outcome failed(std::string message) {
        return {Outcome::Kind::ExpectFailed, std::move(message)};
    }
    static Outcome error(std::string message) { return {Outcome::Kind::Error, std::move(message)}; }

    Outcome runWords(const std::vector<std::string>& words);
    void runFrames(std::int64_t count, double dt);
    // Exactly one live object whose path ends with `path`.
    Found findObject(std::string_view path) const;
    // The control of kind T on the object at `path`, which a player can reach.
    template <class T> Control<T> reachableControl(std::string_view path, std::string_view what);

    Outcome frames(Args args);
    Outcome wait(Args args);
    Outcome clock(Args args);
    Outcome restart(Args args);
    Outcome crash(Args args);
    Outcome press(Args args);
    Outcome tap(Args args);
    Outcome slide(Args args);
    Outcome choose(Args args);
    Outcome type(Args args);
    Outcome hold(Args args);
    Outcome key(Args args);
    Outcome get(Args args);
    Outcome set(Args args);
    Outcome deleteKey(Args args);
    Outcome deleteAll(Args args);
    Outcome print(Args args);
    Outcome tree(Args args);
    Outcome expect(Args args);
    Outcome expectKey(Args args);
    Outcome expectText(Args args);
    Outcome expectActive(Args args);
    Outcome expectInteractable(Args args);
    Outcome expectExists(Args args);
    Outcome expectLog(Args args);
    Outcome expectPicture(Args args, bool tint);
    Outcome expectBar(Args args);
    Outcome screenshot(Args args);
    Outcome log(Args args);

    void printTree(const SceneObject& object, int depth);

    Game* game_;
    std::ostream* out_;
    std::ostream* err_;
    std::function<void()> crash_;
    KeySender keys_;
};

} // namespace greenrow
