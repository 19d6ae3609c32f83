// The runner's look at the scene (print, tree) and its tools (screenshot, log).
#include "app/Game.hpp"
#include "app/ScriptCommands.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"

#include <iostream>
#include <string>

namespace greenrow {

using namespace script;

// Writes what the scene and the log hold to the runner's output, and asks the game for
// screenshots. print shows one object with its components, while tree calls printTree, which
// recurses through the children. Both find a given path with findObject alone, so unlike the input
// commands they accept inactive objects.
ScriptRunner::Outcome ScriptRunner::print(Args args) {
    const Found found = findObject(args[0]);
    if (found.object == nullptr)
        return error(found.error);
    const SceneObject& object = *found.object;
    // A reason while the object's own flag is still on means that the cause lies further up, so
    // the text names an ancestor.
    const auto reason = inactiveReason(object);
    *out_ << object.path()
          << (reason ? (object.activeSelf() ? " inactive (an ancestor is inactive)" : " inactive")
                     : " active")
          << '\n';
    // Components that are no longer alive can still be in the list and are passed over;
    // switched-off ones are shown and marked.
    for (const auto& c : object.components()) {
        if (!c->alive())
            continue;
        *out_ << "  " << c->kindName() << componentDetail(*c)
              << (c->enabled() ? "" : " (switched off)") << '\n';
    }
    return done();
}

// Writes one line per object, indented two spaces a level, so depth 2 starts after four spaces. An
// inactive object is marked, and its children are still visited.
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
    // Without a path each root starts again at depth 0; with one, the object found becomes the
    // unindented top.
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

// --- tools -------------------------------------------------------------------------------

ScriptRunner::Outcome ScriptRunner::screenshot(Args args) {
    if (!game_->capture().capture(args[0]))
        return error("no screenshot saved to " + quoteText(args[0]) +
                     " (nothing renders, or the file cannot be written)");
    return done();
}

ScriptRunner::Outcome ScriptRunner::log(Args) {
    // Taking the lines also removes them, as StderrLog does it, so a second `log` prints only what
    // was written in between.
    for (const auto& line : game_->log().takeNew())
        *out_ << logLevelName(line.level) << ": " << line.text << '\n';
    return done();
}

} // namespace greenrow
