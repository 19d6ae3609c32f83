// SceneBuilders: the registry of the game's scenes by name; each builder creates a scene's
// objects, wires their references and binds their buttons.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace greenrow {

class Scene;
class SaveTransfer;
struct Catalog;

// The scene a headless run (and its restart) opens with.
inline constexpr std::string_view kFirstScene = "Nursery";
// The scene the window opens with: the title, from which Play loads the nursery.
inline constexpr std::string_view kTitleScene = "Inicio";

// What the builders take from outside the scene.
struct SceneContext {
    // The loaded, checked catalogue; scenes that need it build nothing without it.
    std::shared_ptr<const Catalog> catalog;
    // The developer panel of grants (--dev).
    bool developerPanel = false;
    // A desktop window (or a headless run acting as one, --desktop): the settings offer
    // Quit. A phone quits from its own home screen.
    bool desktop = false;
    // The settings' export and import (borrowed from the game); none: the buttons say the
    // session has no save to carry.
    SaveTransfer* saveTransfer = nullptr;
};

// Builds the named scene into `scene` (expected empty); false for an unknown name, or when
// the scene needs a catalogue and none was given.
bool buildScene(std::string_view name, Scene& scene, const SceneContext& context = {});
bool sceneExists(std::string_view name);
// Every scene name, in registry order (usage texts, tools).
std::vector<std::string_view> sceneNames();

} // namespace greenrow
