// Hands: what a player can do with the headless game and what they can see of it. Buttons
// are pressed by path as the script runner presses them (only when shown and
// interactable), labels and pictures are read from the scene, and the wallet and stand
// values from the save, which is what the top bar and the stands show.
#pragma once

#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace greenrow {

class Game;

class Hands {
public:
    explicit Hands(Game& game) : game_(&game) {}

    Game& game() { return *game_; }
    // After a restart every object is new.
    void forget() { found_.clear(); }

    // The one live object whose path ends with `path`, or null.
    SceneObject* find(std::string_view path);
    bool shown(std::string_view path);
    bool pressable(std::string_view path);
    // Presses when a player could; false when the button is hidden or greyed out.
    bool press(std::string_view path);
    bool tap(SceneObject& object);
    std::string text(std::string_view path);
    // The picture's name, or "" when the object is hidden or shows none.
    std::string picture(std::string_view path);
    std::int32_t value(std::string_view key) const;

    void frames(std::int64_t count, double dt);
    // Seconds of frames run so far: the time the game was open.
    double openSeconds() const { return openSeconds_; }

private:
    Game* game_;
    double openSeconds_ = 0;
    std::unordered_map<std::string, Ref<SceneObject>> found_;
};

} // namespace greenrow
