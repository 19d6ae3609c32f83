/*
 * Reaches scene objects by path, remembers the ones found and reads their current state. Path
 * queries go through find(), so a missing or ambiguous path comes back as false or an empty
 * string. Time passes here only in frames(); presses and taps run none, so a caller that wants the
 * game to react must run frames itself.
 */
#include "Hands.hpp"

#include "app/Game.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text3D.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/TouchSelectable.hpp"

namespace greenrow {

SceneObject* Hands::find(std::string_view path) {
    const std::string key(path);
    // A remembered entry counts only while its Ref still tests true; otherwise the scene is
    // searched again and the entry replaced. No match or several give null and are not remembered,
    // so a later call looks afresh.
    if (const auto it = found_.find(key); it != found_.end() && it->second)
        return it->second.get();
    const auto matches = game_->scene().findByPath(path);
    if (matches.size() != 1)
        return nullptr;
    found_[key] = matches.front();
    return matches.front();
}

bool Hands::shown(std::string_view path) {
    const SceneObject* object = find(path);
    return object != nullptr && object->activeInHierarchy();
}

bool Hands::pressable(std::string_view path) {
    SceneObject* object = find(path);
    const Button* button = object != nullptr ? object->getComponent<Button>() : nullptr;
    return button != nullptr && button->acceptsPress();
}

bool Hands::press(std::string_view path) {
    if (!pressable(path))
        return false;
    return find(path)->getComponent<Button>()->press();
}

bool Hands::tap(SceneObject& object) {
    auto* touch = object.getComponent<TouchSelectable>();
    return object.activeInHierarchy() && touch != nullptr && touch->enabled() && touch->tap();
}

std::string Hands::text(std::string_view path) {
    const SceneObject* object = find(path);
    if (object == nullptr)
        return {};
    // Unlike picture(), this also reads labels of hidden objects.
    if (const auto* label = object->getComponent<TextLabel>())
        return label->text();
    if (const auto* text3d = object->getComponent<Text3D>())
        return text3d->text();
    return {};
}

std::string Hands::picture(std::string_view path) {
    const SceneObject* object = find(path);
    if (object == nullptr || !object->activeInHierarchy())
        return {};
    if (const auto* renderer = object->getComponent<SpriteRenderer>())
        return renderer->sprite() ? renderer->sprite()->name : std::string();
    if (const auto* image = object->getComponent<Image>())
        return image->sprite() ? image->sprite()->name : std::string();
    return {};
}

std::int32_t Hands::value(std::string_view key) const {
    return game_->store().getInt(key);
}

// A count of zero or less runs nothing; 3 frames of 0.5 add 1.5 to openSeconds_.
void Hands::frames(std::int64_t count, double dt) {
    for (std::int64_t i = 0; i < count; ++i) {
        game_->frame(dt);
        openSeconds_ += dt;
    }
}

} // namespace greenrow
