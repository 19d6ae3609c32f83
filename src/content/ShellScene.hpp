// ShellScene: the interface shell of both scenes — the loading screen, music and button
// clicks, screenshots, the title scene "Inicio" (language, privacy window, Play, the back
// key's question before quitting), and in the Nursery the settings panel (help mode, music
// and sound volumes, reduced motion, gift codes, the save's export and import, back to the
// title, Quit on a desktop), help buttons
// beside the garden's and the shop's elements, the first-start tutorial, the reward video
// with its windows and the advertising overlay, and the game's own promotion.
#pragma once

#include <memory>

namespace greenrow {

class SaveTransfer;
class Scene;
class SceneObject;
class SpriteBank;
struct Catalog;

// The title scene, complete.
void buildTitleScene(Scene& scene, const Catalog& catalog);

struct ShellHooks {
    SceneObject* canvas = nullptr;
    SceneObject* topBar = nullptr;
    SceneObject* estado = nullptr;        // game-state components: screenshots go here
    SceneObject* musica = nullptr;        // tagged "Music": the music source
    SceneObject* clicks = nullptr;        // tagged "botonesSFX": the click source
    SceneObject* siembraUi = nullptr;     // the planting area's own interface
    SceneObject* tiendaUi = nullptr;      // the shop's own interface
    SaveTransfer* saveTransfer = nullptr; // the settings' export and import
    bool desktop = false;                 // the settings offer Quit
};

class ShellBuild {
public:
    ShellBuild();
    ~ShellBuild();
    ShellBuild(const ShellBuild&) = delete;
    ShellBuild& operator=(const ShellBuild&) = delete;

    // Run after every other builder's first phase, so help buttons find their elements.
    void create(Scene& scene, const Catalog& catalog, SpriteBank& sprites, const ShellHooks& hooks);
    void wire(Scene& scene, const Catalog& catalog, SpriteBank& sprites);

    struct Parts;

private:
    std::unique_ptr<Parts> parts_;
};

} // namespace greenrow
