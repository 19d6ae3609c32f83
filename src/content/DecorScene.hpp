// DecorScene: decorating and recolouring in the Nursery scene — the decoration list opened
// from a button in each place, the colour window with its palette and the premium swatches,
// the shared purchase confirmation window, and the wallet's exchange requests. Built in the
// Nursery's two phases, after the planting area and the shop.
#pragma once

#include <memory>

namespace greenrow {

class Scene;
class SceneObject;
class SpriteBank;
struct Catalog;

struct DecorHooks {
    SceneObject* camera = nullptr;    // carries ControlUbicacion: the place strip joins it
    SceneObject* lista = nullptr;     // the catalogues, AllDeco among them
    SceneObject* canvas = nullptr;    // the interface root: the windows sit here
    SceneObject* topBar = nullptr;    // the money and leaves pills take their exchange
    SceneObject* siembraUi = nullptr; // the planting area's own interface
    SceneObject* tiendaUi = nullptr;  // the shop's own interface
    SceneObject* shopPanel = nullptr; // the shop panel InfoTiendaGui
    SceneObject* row = nullptr;       // the row with the care panel MacetasControl
};

class DecorBuild {
public:
    DecorBuild();
    ~DecorBuild();
    DecorBuild(const DecorBuild&) = delete;
    DecorBuild& operator=(const DecorBuild&) = delete;

    void create(Scene& scene, const Catalog& catalog, SpriteBank& sprites, const DecorHooks& hooks);
    void wire(Scene& scene, const Catalog& catalog, SpriteBank& sprites);

    struct Parts;

private:
    std::unique_ptr<Parts> parts_;
};

} // namespace greenrow
