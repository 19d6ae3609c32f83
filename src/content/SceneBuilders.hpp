// SceneBuilders: the registry of the game's scenes by name; each builder creates a scene's
// objects, wires their references and binds their buttons.
#pragma once

#include <string_view>
#include <vector>

namespace greenrow {

class Scene;

// The scene a new game (and a restarted one) opens with.
inline constexpr std::string_view kFirstScene = "Empty";

// Builds the named scene into `scene` (expected empty); false for an unknown name.
bool buildScene(std::string_view name, Scene& scene);
bool sceneExists(std::string_view name);
// Every scene name, in registry order (usage texts, tools).
std::vector<std::string_view> sceneNames();

} // namespace greenrow
