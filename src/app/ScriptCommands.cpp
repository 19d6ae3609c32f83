// What the runner's commands share: reading counts, seconds and truths as a script writes
// them, and describing stored values and what an object shows.
#include "app/ScriptCommands.hpp"

#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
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

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace greenrow::script {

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

} // namespace greenrow::script
