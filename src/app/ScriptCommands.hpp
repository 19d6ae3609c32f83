// What the runner's command groups share (one file per group: ScriptTimeCommands,
// ScriptInputCommands, ScriptStoreCommands, ScriptSceneCommands, ScriptExpectCommands).
#pragma once

#include "app/ScriptRunner.hpp"
#include "engine/Colour.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Sprite.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace greenrow {

class Component;
class SceneObject;

namespace script {

inline constexpr double kFrameTime = 1.0 / 60.0;

// A count of frames or an index: a whole number, never negative.
std::optional<std::int32_t> parseCount(std::string_view s);
// Seconds (or a frame time): the game's strict float syntax, read at double precision so
// long waits and clock moves stay exact.
std::optional<double> parseSeconds(std::string_view s);
// round(seconds × 60) frames of 1/60 s; empty when that is beyond any sensible run.
std::optional<std::int64_t> framesFor(double seconds);
std::optional<bool> parseTruth(std::string_view s);
std::string quoteText(std::string_view s);
// "300 (int)", "1.5 (float)", "\"hola\" (text)": how `get` shows a stored value.
std::string describeValue(const StoreValue& value);
const StoreValue* storedValue(const SaveStore& store, std::string_view key);
// Whether `expected` (as written in a script) names the stored value.
bool valueMatches(const StoreValue& stored, const std::string& expected);
// Why a player could not reach the object, if they could not.
std::optional<std::string> inactiveReason(const SceneObject& object);
// The text of the label, 3D text or input field on the object.
const std::string* shownText(const SceneObject& object);
// "r#g#b#a" in the game's float text, as `expect tint` takes it.
std::string colourText(const Colour& c);

// What an image or a sprite renderer on the object draws, and in which tint.
struct Picture {
    const SpriteRef* sprite = nullptr;
    Colour tint;
};

std::optional<Picture> shownPicture(const SceneObject& object);
std::string spriteText(const SpriteRef& sprite);
// What `print` says of a component beyond its kind.
std::string componentDetail(const Component& c);

} // namespace script
} // namespace greenrow
