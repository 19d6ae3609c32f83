// The runner's store commands: get, set, delete and delete all.
#include "app/Game.hpp"
#include "app/ScriptCommands.hpp"
#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"

#include <iostream>
#include <string>

namespace greenrow {

using namespace script;

// Reads and changes the game's saved values straight through its store. get prints a value or the
// word absent, and neither counts as a failure; set picks the store call by the kind named in the
// script, and the two delete commands pass straight on.
ScriptRunner::Outcome ScriptRunner::get(Args args) {
    if (const StoreValue* value = storedValue(game_->store(), args[0]))
        *out_ << args[0] << " = " << describeValue(*value) << '\n';
    else
        *out_ << args[0] << " absent\n";
    return done();
}

// The kind decides the stored type, not the look of the value: `set coins int 5` calls setInt with
// 5, while `set coins text 5` stores the string "5". Numbers are parsed before the store is
// touched, so a refused value leaves the old one in place.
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

// Reports success without asking whether the key was there.
ScriptRunner::Outcome ScriptRunner::deleteKey(Args args) {
    game_->store().deleteKey(args[0]);
    return done();
}

ScriptRunner::Outcome ScriptRunner::deleteAll(Args) {
    game_->store().deleteAll();
    return done();
}

} // namespace greenrow
