// ScriptRunner: the tokenizer, the command table and one function per command.
#include "app/ScriptRunner.hpp"

#include "app/CommandLine.hpp"
#include "app/Game.hpp"
#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text3D.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/TouchSelectable.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace greenrow {

namespace {

constexpr double kFrameTime = 1.0 / 60.0;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A count of frames or an index: a whole number, never negative.
std::optional<std::int32_t> parseCount(std::string_view s) {
    const auto n = text::parseInt(s);
    if (!n || *n < 0)
        return std::nullopt;
    return n;
}

// Seconds (or a frame time): the game's strict float syntax, read at double precision so
// long waits and clock moves stay exact.
std::optional<double> parseSeconds(std::string_view s) {
    if (!text::parseFloat(s))
        return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || value < 0.0)
        return std::nullopt;
    return value;
}

// round(seconds × 60) frames of 1/60 s; empty when that is beyond any sensible run.
std::optional<std::int64_t> framesFor(double seconds) {
    const double frames = std::round(seconds * 60.0);
    if (!(frames <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        return std::nullopt;
    return static_cast<std::int64_t>(frames);
}

std::optional<bool> parseTruth(std::string_view s) {
    if (s == "true")
        return true;
    if (s == "false")
        return false;
    return std::nullopt;
}

std::string quoteText(std::string_view s) {
    return quoteScriptText(s);
}

// "300 (int)", "1.5 (float)", "\"hola\" (text)": how `get` shows a stored value.
std::string describeValue(const StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
        return text::formatInt(*i) + " (int)";
    if (const auto* f = std::get_if<float>(&value))
        return text::formatFloat(*f) + " (float)";
    return quoteText(std::get<std::string>(value)) + " (text)";
}

const StoreValue* storedValue(const SaveStore& store, std::string_view key) {
    const auto& contents = store.contents();
    const auto it = contents.find(key);
    return it == contents.end() ? nullptr : &it->second;
}

// Whether `expected` (as written in a script) names the stored value.
bool valueMatches(const StoreValue& stored, const std::string& expected) {
    if (const auto* i = std::get_if<std::int32_t>(&stored)) {
        const auto parsed = text::parseInt(expected);
        return parsed && *parsed == *i;
    }
    if (const auto* f = std::get_if<float>(&stored)) {
        // Bit-exact, so -0 and 0 differ; or the text the game itself shows.
        const auto parsed = text::parseFloat(expected);
        if (parsed && std::bit_cast<std::uint32_t>(*parsed) == std::bit_cast<std::uint32_t>(*f))
            return true;
        return text::formatFloat(*f) == expected;
    }
    return std::get<std::string>(stored) == expected;
}

// Why a player could not reach the object, if they could not.
std::optional<std::string> inactiveReason(const SceneObject& object) {
    if (!object.activeSelf())
        return object.path() + " is inactive";
    for (const SceneObject* o = object.parent(); o != nullptr; o = o->parent())
        if (!o->activeSelf())
            return object.path() + " is inactive (" + o->path() + " is inactive)";
    return std::nullopt;
}

// The text of the label, 3D text or input field on the object.
const std::string* shownText(const SceneObject& object) {
    if (const auto* label = object.getComponent<TextLabel>())
        return &label->text();
    if (const auto* text3d = object.getComponent<Text3D>())
        return &text3d->text();
    if (const auto* field = object.getComponent<InputField>())
        return &field->text();
    return nullptr;
}

// "r#g#b#a" in the game's float text, as `expect tint` takes it.
std::string colourText(const Colour& c) {
    return text::formatFloat(c.r) + "#" + text::formatFloat(c.g) + "#" + text::formatFloat(c.b) +
           "#" + text::formatFloat(c.a);
}

// What an image or a sprite renderer on the object draws, and in which tint.
struct Picture {
    const SpriteRef* sprite = nullptr;
    Colour tint;
};

std::optional<Picture> shownPicture(const SceneObject& object) {
    if (const auto* image = object.getComponent<Image>())
        return Picture{&image->sprite(), image->colour()};
    if (const auto* renderer = object.getComponent<SpriteRenderer>())
        return Picture{&renderer->sprite(), renderer->colour()};
    return std::nullopt;
}

std::string spriteText(const SpriteRef& sprite) {
    return sprite ? quoteText(sprite->name) : "none";
}

// What `print` says of a component beyond its kind.
std::string componentDetail(const Component& c) {
    if (const auto* label = dynamic_cast<const TextLabel*>(&c))
        return " text " + quoteText(label->text());
    if (const auto* text3d = dynamic_cast<const Text3D*>(&c))
        return " text " + quoteText(text3d->text());
    if (const auto* field = dynamic_cast<const InputField*>(&c))
        return " text " + quoteText(field->text());
    if (const auto* button = dynamic_cast<const Button*>(&c))
        return std::string(" interactable ") + (button->interactable() ? "true" : "false");
    if (const auto* slider = dynamic_cast<const Slider*>(&c))
        return " value " + text::formatFloat(slider->value());
    if (const auto* bar = dynamic_cast<const Scrollbar*>(&c))
        return " size " + text::formatFloat(bar->size());
    if (const auto* dropdown = dynamic_cast<const Dropdown*>(&c))
        return " value " + text::formatInt(dropdown->value()) + " " +
               quoteText(dropdown->captionText());
    if (const auto* renderer = dynamic_cast<const SpriteRenderer*>(&c)) {
        std::string detail =
            " sprite " + spriteText(renderer->sprite()) + " tint " + colourText(renderer->colour());
        if (const auto emission = renderer->materialColour(SpriteRenderer::kEmissionColour))
            detail +=
                " " + std::string(SpriteRenderer::kEmissionColour) + " " + colourText(*emission);
        return detail;
    }
    // In the forms `expect sprite` and `expect tint` take.
    if (const auto* image = dynamic_cast<const Image*>(&c))
        return " sprite " + spriteText(image->sprite()) + " tint " + colourText(image->colour());
    return {};
}

} // namespace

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
            if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                result.error = "a quoted word must be followed by a blank";
                return result;
            }
        } else {
            while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                if (line[i] == '"') {
                    result.error = "a quote inside a word (quote the whole word)";
                    return result;
                }
                word += line[i++];
            }
        }
        result.words.push_back(std::move(word));
    }
    return result;
}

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

ScriptRunner::ScriptRunner(Game& game, std::ostream& out, std::ostream& err)
    : game_(&game), out_(&out), err_(&err), crash_([this] {
          // Only what the script printed survives; the game gets no chance to save.
          out_->flush();
          std::cout.flush();
          std::fflush(stdout);
          std::_Exit(kExitCrash);
      }) {}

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
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const ScriptLine tokens = tokenizeScriptLine(line);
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
        const Args args(words.data() + 1, words.size() - 1);
        if (args.size() < command.minArgs || args.size() > command.maxArgs)
            return error("usage: " + std::string(command.usage));
        return (this->*command.run)(args);
    }
    return error("unknown command " + quoteText(name));
}

void ScriptRunner::runFrames(std::int64_t count, double dt) {
    for (std::int64_t i = 0; i < count && !game_->quitRequested(); ++i)
        game_->frame(dt);
}

ScriptRunner::Found ScriptRunner::findObject(std::string_view path) const {
    const auto matches = game_->scene().findByPath(path);
    if (matches.empty())
        return {nullptr, "no object at " + quoteText(path)};
    if (matches.size() > 1) {
        std::string list;
        for (const SceneObject* o : matches)
            list += (list.empty() ? "" : ", ") + o->path();
        return {nullptr, quoteText(path) + " matches " + std::to_string(matches.size()) +
                             " objects: " + list};
    }
    return {matches.front(), {}};
}

template <class T>
ScriptRunner::Control<T> ScriptRunner::reachableControl(std::string_view path,
                                                        std::string_view what) {
    const Found found = findObject(path);
    if (found.object == nullptr)
        return {nullptr, found.error};
    if (auto reason = inactiveReason(*found.object))
        return {nullptr, *reason};
    T* control = found.object->getComponent<T>();
    if (control == nullptr)
        return {nullptr, found.object->path() + " has no " + std::string(what)};
    return {control, {}};
}

// --- time --------------------------------------------------------------------------------

ScriptRunner::Outcome ScriptRunner::frames(Args args) {
    const auto count = parseCount(args[0]);
    if (!count)
        return error("frames takes a whole number of frames, not " + quoteText(args[0]));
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
    if (!arg.empty() && (arg[0] == '+' || arg[0] == '-')) {
        const std::string_view amount = std::string_view(arg).substr(1);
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
    return {Outcome::Kind::Crashed, {}};
}

// --- player input ------------------------------------------------------------------------

ScriptRunner::Outcome ScriptRunner::press(Args args) {
    const auto target = reachableControl<Button>(args[0], "button");
    if (target.control == nullptr)
        return error(target.error);
    if (!target.control->interactable())
        return error("the button on " + target.control->object().path() + " is not interactable");
    if (!target.control->press())
        return error("the button on " + target.control->object().path() + " is switched off");
    return done();
}

ScriptRunner::Outcome ScriptRunner::tap(Args args) {
    const auto target = reachableControl<TouchSelectable>(args[0], "touch-selectable");
    if (target.control == nullptr)
        return error(target.error);
    if (!target.control->tap())
        return error("the touch-selectable on " + target.control->object().path() +
                     " is switched off");
    return done();
}

ScriptRunner::Outcome ScriptRunner::slide(Args args) {
    const auto value = text::parseFloat(args[1]);
    if (!value)
        return error("slide takes a number, not " + quoteText(args[1]));
    const auto target = reachableControl<Slider>(args[0], "slider");
    if (target.control == nullptr)
        return error(target.error);
    target.control->setValue(*value);
    return done();
}

ScriptRunner::Outcome ScriptRunner::choose(Args args) {
    const auto index = parseCount(args[1]);
    if (!index)
        return error("choose takes an option index, not " + quoteText(args[1]));
    const auto target = reachableControl<Dropdown>(args[0], "dropdown");
    if (target.control == nullptr)
        return error(target.error);
    const std::size_t options = target.control->options.size();
    if (static_cast<std::size_t>(*index) >= options)
        return error("the dropdown on " + target.control->object().path() + " has " +
                     std::to_string(options) + " options, no index " + args[1]);
    target.control->setValue(*index);
    return done();
}

ScriptRunner::Outcome ScriptRunner::type(Args args) {
    const auto target = reachableControl<InputField>(args[0], "input field");
    if (target.control == nullptr)
        return error(target.error);
    target.control->setText(args[1]);
    return done();
}

ScriptRunner::Outcome ScriptRunner::hold(Args args) {
    Key key;
    if (args[0] == "escape")
        key = Key::Escape;
    else if (args[0] == "space")
        key = Key::Space;
    else
        return error("hold takes escape or space, not " + quoteText(args[0]));
    const auto seconds = parseSeconds(args[1]);
    if (!seconds)
        return error("hold takes seconds, not " + quoteText(args[1]));
    const auto count = framesFor(*seconds);
    if (!count)
        return error("hold " + args[1] + " is too long");
    HeldKeysInput& input = game_->headlessInput();
    input.setHeld(key, true);
    runFrames(*count, kFrameTime);
    input.setHeld(key, false);
    return done();
}

// --- the store ---------------------------------------------------------------------------

ScriptRunner::Outcome ScriptRunner::get(Args args) {
    if (const StoreValue* value = storedValue(game_->store(), args[0]))
        *out_ << args[0] << " = " << describeValue(*value) << '\n';
    else
        *out_ << args[0] << " absent\n";
    return done();
}

ScriptRunner::Outcome ScriptRunner::set(Args args) {
    const std::string& key = args[0];
    const std::string& kind = args[1];
    const std::string& value = args[2];
    SaveStore& store = game_->store();
    if (kind == "int") {
        const auto parsed = text::parseInt(value);
        if (!parsed)
            return error("set " + key + " int takes a 32-bit whole number, not " +
                         quoteText(value));
        store.setInt(key, *parsed);
    } else if (kind == "float") {
        const auto parsed = text::parseFloat(value);
        if (!parsed)
            return error("set " + key + " float takes a number, not " + quoteText(value));
        store.setFloat(key, *parsed);
    } else if (kind == "text") {
        store.setString(key, value);
    } else {
        return error("set takes int, float or text, not " + quoteText(kind));
    }
    return done();
}

ScriptRunner::Outcome ScriptRunner::deleteKey(Args args) {
    game_->store().deleteKey(args[0]);
    return done();
}

ScriptRunner::Outcome ScriptRunner::deleteAll(Args) {
    game_->store().deleteAll();
    return done();
}

// --- looking at the scene ----------------------------------------------------------------

ScriptRunner::Outcome ScriptRunner::print(Args args) {
    const Found found = findObject(args[0]);
    if (found.object == nullptr)
        return error(found.error);
    const SceneObject& object = *found.object;
    const auto reason = inactiveReason(object);
    *out_ << object.path()
          << (reason ? (object.activeSelf() ? " inactive (an ancestor is inactive)" : " inactive")
                     : " active")
          << '\n';
    for (const auto& c : object.components()) {
        if (!c->alive())
            continue;
        *out_ << "  " << c->kindName() << componentDetail(*c)
              << (c->enabled() ? "" : " (switched off)") << '\n';
    }
    return done();
}

void ScriptRunner::printTree(const SceneObject& object, int depth) {
    *out_ << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name();
    if (!object.tag().empty())
        *out_ << " #" << object.tag();
    if (!object.activeSelf())
        *out_ << " (inactive)";
    std::string kinds;
    for (const auto& c : object.components())
        if (c->alive())
            kinds += (kinds.empty() ? "" : ", ") + c->kindName();
    if (!kinds.empty())
        *out_ << " : " << kinds;
    *out_ << '\n';
    for (const SceneObject* child : object.children())
        printTree(*child, depth + 1);
}

ScriptRunner::Outcome ScriptRunner::tree(Args args) {
    if (args.empty()) {
        for (const SceneObject* root : game_->scene().roots())
            printTree(*root, 0);
        return done();
    }
    const Found found = findObject(args[0]);
    if (found.object == nullptr)
        return error(found.error);
    printTree(*found.object, 0);
    return done();
}

// --- expectations ------------------------------------------------------------------------

ScriptRunner::Outcome ScriptRunner::expect(Args args) {
    const std::string& what = args[0];
    if (what == "key")
        return expectKey(args.subspan(1));
    if (what == "text")
        return expectText(args.subspan(1));
    if (what == "active")
        return expectActive(args.subspan(1));
    if (what == "interactable")
        return expectInteractable(args.subspan(1));
    if (what == "exists")
        return expectExists(args.subspan(1));
    if (what == "log")
        return expectLog(args.subspan(1));
    if (what == "sprite")
        return expectPicture(args.subspan(1), false);
    if (what == "tint")
        return expectPicture(args.subspan(1), true);
    if (what == "bar")
        return expectBar(args.subspan(1));
    return error(
        "expect takes key, text, active, interactable, exists, log, sprite, tint or bar, not " +
        quoteText(what));
}

ScriptRunner::Outcome ScriptRunner::expectKey(Args args) {
    const std::string& key = args[0];
    const StoreValue* stored = storedValue(game_->store(), key);
    const std::string found = key + (stored ? " = " + describeValue(*stored) : " absent");
    if (args.size() == 2 && args[1] == "absent") {
        if (stored != nullptr)
            return failed("expected " + key + " absent, found " + found);
        return done();
    }
    if (args.size() != 3 || args[1] != "=")
        return error("usage: expect key KEY = VALUE | expect key KEY absent");
    if (stored == nullptr || !valueMatches(*stored, args[2]))
        return failed("expected " + key + " = " + args[2] + ", found " + found);
    return done();
}

ScriptRunner::Outcome ScriptRunner::expectText(Args args) {
    if (args.size() != 3 || args[1] != "=")
        return error("usage: expect text PATH = \"TEXT\"");
    const Found found = findObject(args[0]);
    if (found.object == nullptr)
        return error(found.error);
    const std::string* text = shownText(*found.object);
    if (text == nullptr)
        return error(found.object->path() + " has no label, 3D text or input field");
    if (*text != args[2])
        return failed("expected the text of " + found.object->path() + " = " + quoteText(args[2]) +
                      ", found " + quoteText(*text));
    return done();
}

ScriptRunner::Outcome ScriptRunner::expectActive(Args args) {
    if (args.size() != 2)
        return error("usage: expect active PATH true|false");
    const auto wanted = parseTruth(args[1]);
    if (!wanted)
        return error("expect active takes true or false, not " + quoteText(args[1]));
    const Found found = findObject(args[0]);
    if (found.object == nullptr)
        return error(found.error);
    const auto reason = inactiveReason(*found.object);
    const bool active = !reason;
    if (active != *wanted)
        return failed("expected " + found.object->path() + " active " + args[1] + ", found " +
                      (active ? "it active" : *reason));
    return done();
}

ScriptRunner::Outcome ScriptRunner::expectInteractable(Args args) {
    if (args.size() != 2)
        return error("usage: expect interactable PATH true|false");
    const auto wanted = parseTruth(args[1]);
    if (!wanted)
        return error("expect interactable takes true or false, not " + quoteText(args[1]));
    const Found found = findObject(args[0]);
    if (found.object == nullptr)
        return error(found.error);
    const Button* button = found.object->getComponent<Button>();
    if (button == nullptr)
        return error(found.object->path() + " has no button");
    if (button->interactable() != *wanted)
        return failed("expected " + found.object->path() + " interactable " + args[1] + ", found " +
                      (button->interactable() ? "true" : "false"));
    return done();
}

ScriptRunner::Outcome ScriptRunner::expectExists(Args args) {
    if (args.size() != 2)
        return error("usage: expect exists PATH true|false");
    const auto wanted = parseTruth(args[1]);
    if (!wanted)
        return error("expect exists takes true or false, not " + quoteText(args[1]));
    const auto matches = game_->scene().findByPath(args[0]);
    if (matches.size() > 1)
        return error(findObject(args[0]).error);
    const bool exists = matches.size() == 1;
    if (exists != *wanted)
        return failed("expected " + quoteText(args[0]) + " exists " + args[1] + ", found " +
                      (exists ? matches.front()->path() : "no object"));
    return done();
}

ScriptRunner::Outcome ScriptRunner::expectLog(Args args) {
    if (args.size() != 1)
        return error("usage: expect log \"TEXT\"");
    // Looks at what `log` would print next without taking it, so several expectations can
    // check the lines of one action.
    const auto& lines = game_->log().untaken();
    for (const auto& line : lines)
        if (line.text.find(args[0]) != std::string::npos)
            return done();
    // The last few lines are enough to see what happened instead.
    constexpr std::size_t kShown = 10;
    std::string found = lines.empty()       ? std::string("none")
                        : lines.size() == 1 ? std::string("1 line")
                                            : std::to_string(lines.size()) + " lines";
    if (lines.size() > kShown)
        found += ", the last " + std::to_string(kShown);
    for (std::size_t i = lines.size() > kShown ? lines.size() - kShown : 0; i < lines.size(); ++i)
        found += "\n  " + std::string(logLevelName(lines[i].level)) + ": " + lines[i].text;
    return failed("expected a log line containing " + quoteText(args[0]) +
                  " since the last log, found " + found);
}

// `expect sprite PATH = NAME|none` and `expect tint PATH = "R#G#B#A"`: the picture an image
// or sprite renderer shows, and its tint.
ScriptRunner::Outcome ScriptRunner::expectPicture(Args args, bool tint) {
    if (args.size() != 3 || args[1] != "=")
        return error(tint ? "usage: expect tint PATH = \"R#G#B#A\""
                          : "usage: expect sprite PATH = NAME|none");
    const Found found = findObject(args[0]);
    if (found.object == nullptr)
        return error(found.error);
    const auto picture = shownPicture(*found.object);
    if (!picture)
        return error(found.object->path() + " has no image or sprite renderer");
    if (tint) {
        const std::string shown = colourText(picture->tint);
        if (shown != args[2])
            return failed("expected the tint of " + found.object->path() + " = " +
                          quoteText(args[2]) + ", found " + quoteText(shown));
        return done();
    }
    const SpriteRef& sprite = *picture->sprite;
    const bool matches = args[2] == "none" ? sprite == nullptr : sprite && sprite->name == args[2];
    if (!matches)
        return failed("expected the sprite of " + found.object->path() + " = " + args[2] +
                      ", found " + spriteText(sprite));
    return done();
}

// `expect bar PATH = SIZE`: how full a fill bar is, in the game's float text as `print` shows
// it, so a bar at 0.6996666 is not passed by 0.7.
ScriptRunner::Outcome ScriptRunner::expectBar(Args args) {
    if (args.size() != 3 || args[1] != "=")
        return error("usage: expect bar PATH = SIZE");
    const Found found = findObject(args[0]);
    if (found.object == nullptr)
        return error(found.error);
    const Scrollbar* bar = found.object->getComponent<Scrollbar>();
    if (bar == nullptr)
        return error(found.object->path() + " has no bar");
    const std::string shown = text::formatFloat(bar->size());
    if (shown != args[2])
        return failed("expected the bar " + found.object->path() + " = " + args[2] + ", found " +
                      shown);
    return done();
}

// --- tools -------------------------------------------------------------------------------

ScriptRunner::Outcome ScriptRunner::screenshot(Args args) {
    if (!game_->capture().capture(args[0]))
        return error("no screenshot saved to " + quoteText(args[0]) +
                     " (nothing renders, or the file cannot be written)");
    return done();
}

ScriptRunner::Outcome ScriptRunner::log(Args) {
    for (const auto& line : game_->log().takeNew())
        *out_ << logLevelName(line.level) << ": " << line.text << '\n';
    return done();
}

} // namespace greenrow
