// The runner's expectations: `expect` and its forms, each failing with what it found.
#include "app/Game.hpp"
#include "app/ScriptCommands.hpp"
#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Scrollbar.hpp"

#include <string>

namespace greenrow {

using namespace script;

// Picks the check named by the first word and hands it the remaining words, so each form sees its
// own arguments from index 0. The forms share one split of outcomes: error() for a command that
// can't be judged, such as wrong usage, an unresolved object or a missing component, and failed()
// for a well-formed expectation that the game doesn't meet. They read the store, the scene and the
// log without changing them. Sprite and tint share expectPicture, told apart by its flag.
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

// Compares against the store's contents directly, so a value counts as soon as it is set there.
ScriptRunner::Outcome ScriptRunner::expectKey(Args args) {
    const std::string& key = args[0];
    const StoreValue* stored = storedValue(game_->store(), key);
    // Built before the forms are told apart because both failure messages end with it, for example
    // "coins = 300 (int)" or "coins absent".
    const std::string found = key + (stored ? " = " + describeValue(*stored) : " absent");
    // Two words select this form. A stored text that reads "absent" is still checked with `=
    // absent`, which has three.
    if (args.size() == 2 && args[1] == "absent") {
        if (stored != nullptr)
            return failed("expected " + key + " absent, found " + found);
        return done();
    }
    if (args.size() != 3 || args[1] != "=")
        return error("usage: expect key KEY = VALUE | expect key KEY absent");
    // The null test must come first, since it guards the dereference. A missing key therefore
    // fails against every value, the empty text included.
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
    // The whole text has to be equal, including case and spaces; a part of it is not enough,
    // unlike in expectLog.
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
    // An object counts as active only if its parents are too: with its own flag on but a parent's
    // off, `true` fails and the message names that parent.
    const auto reason = inactiveReason(*found.object);
    const bool active = !reason;
    // The reason is dereferenced only when the object is inactive, which is exactly when it holds
    // a value.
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
    // Only the button's answer counts here. Whether the object or a parent is inactive is left to
    // `expect active`.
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
    // Asks the scene itself instead of starting with findObject, because finding nothing is a
    // valid answer here and not an error.
    const auto matches = game_->scene().findByPath(args[0]);
    // Several matches are an error whichever truth was wanted; findObject is called only for its
    // message.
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
    // One line containing the text anywhere is enough, with case respected. An empty text matches
    // any line, so it fails only when there are none.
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
    // With 25 lines this starts at 15 and shows 15 to 24. The size is compared before subtracting
    // because it is unsigned: 3 - 10 would wrap to a huge index and no line would be shown.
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
    // An image is preferred over a sprite renderer when the object has both. The picture points at
    // the component's own sprite reference, so it must not outlive the object.
    const auto picture = shownPicture(*found.object);
    if (!picture)
        return error(found.object->path() + " has no image or sprite renderer");
    if (tint) {
        // Compared as text, not as numbers: a channel shown as 1.5 is not matched by 1.50.
        const std::string shown = colourText(picture->tint);
        if (shown != args[2])
            return failed("expected the tint of " + found.object->path() + " = " +
                          quoteText(args[2]) + ", found " + quoteText(shown));
        return done();
    }
    const SpriteRef& sprite = *picture->sprite;
    // The word none is reserved for an empty sprite reference, so a sprite with that name can't be
    // expected by it. For other names the reference is tested before its name is read, and an
    // empty one simply doesn't match.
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
    // Text equality also makes the spelling count: where the bar shows 0.5, an expected 0.50
    // fails.
    const std::string shown = text::formatFloat(bar->size());
    if (shown != args[2])
        return failed("expected the bar " + found.object->path() + " = " + args[2] + ", found " +
                      shown);
    return done();
}

} // namespace greenrow
