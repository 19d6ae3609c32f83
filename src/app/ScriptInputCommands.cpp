// The runner's player input: press, tap, slide, choose, type and hold, each on a control a
// player can reach, and keys sent as the window gets them.
#include "app/Game.hpp"
#include "app/ScriptCommands.hpp"
#include "engine/NumberText.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TouchSelectable.hpp"

#include <string>
#include <string_view>

namespace greenrow {

using namespace script;

// Plays a player's actions on controls and keys. The control commands go through reachableControl,
// which finds one object by path, refuses it when inactive, then looks for the component of type
// T; it returns a pointer or an error text, so callers test the pointer first. hold and key
// instead put a key down, run frames so the game sees it, and let it up. The template's body is
// here, so a call from another source file needs it moved to a header.
template <class T>
ScriptRunner::Control<T> ScriptRunner::reachableControl(std::string_view path,
                                                        std::string_view what) {
    const Found found = findObject(path);
    if (found.object == nullptr)
        return {nullptr, found.error};
    // Checked ahead of the component, so an inactive object is reported as inactive even when it
    // also lacks the control.
    if (auto reason = inactiveReason(*found.object))
        return {nullptr, *reason};
    T* control = found.object->getComponent<T>();
    if (control == nullptr)
        return {nullptr, found.object->path() + " has no " + std::string(what)};
    return {control, {}};
}

ScriptRunner::Outcome ScriptRunner::press(Args args) {
    const auto target = reachableControl<Button>(args[0], "button");
    if (target.control == nullptr)
        return error(target.error);
    // Two refusals are kept apart: interactable() is asked first, and a false from press() after
    // that is reported as switched off.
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
    // Parsed before the path is looked up, so a bad number is the error given even when the path
    // is wrong too.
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
    // Indexes count from 0: with 3 options, 2 is accepted and 3 is refused. A dropdown with no
    // options refuses any index, and a refusal leaves its value alone.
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
    // The text may be empty, since the tokenizer keeps "" as a word.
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
    // Worked out before the key goes down, so a hold that is too long never touches the input.
    const auto count = framesFor(*seconds);
    if (!count)
        return error("hold " + args[1] + " is too long");
    HeldKeysInput& input = game_->headlessInput();
    input.setHeld(key, true);
    runFrames(*count, kFrameTime);
    // Reached even when the game asks to quit midway, because runFrames then just returns early.
    input.setHeld(key, false);
    return done();
}

ScriptRunner::Outcome ScriptRunner::key(Args args) {
    // The keyboard's focus moves over the screen as drawn, so only a drawing run has it.
    if (!keys_)
        return error("key needs --render");
    if (!keys_(args[0], true))
        return error("key takes tab, shift+tab, up, down, left, right, enter, space or "
                     "escape, not " +
                     quoteText(args[0]));
    // Down for one frame, so the game reads it held, as a quick press is read.
    runFrames(1, kFrameTime);
    // The name was accepted on the way down, so the result is not looked at here.
    keys_(args[0], false);
    return done();
}

} // namespace greenrow
