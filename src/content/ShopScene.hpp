// ShopScene: the shop floor of the Nursery scene — stands with their purchase points, the
// exit and the customers' door, the shop panel with its plant and item lists, the fame
// label, the new-customer badge, and the two places with the buttons that move between
// them. Built in the Nursery's two phases: create every object, then wire and bind.
#pragma once

#include <memory>
#include <vector>

namespace greenrow {

class Scene;
class SceneObject;
class SpriteBank;
struct Catalog;

// What the shop takes from the planting area's builder.
struct ShopHooks {
    SceneObject* camera = nullptr;    // carries the view; moved between the two places
    SceneObject* lista = nullptr;     // "ListaDePlantas": the catalogues go on it
    SceneObject* canvas = nullptr;    // the interface root
    SceneObject* topBar = nullptr;    // shared by both places: the fame label sits here
    SceneObject* siembraUi = nullptr; // the planting area's own interface
    SceneObject* estado = nullptr;    // game-state components
};

class ShopBuild {
public:
    ShopBuild();
    ~ShopBuild();
    ShopBuild(const ShopBuild&) = delete;
    ShopBuild& operator=(const ShopBuild&) = delete;

    // Phase one: every object of the shop, in scene order.
    void create(Scene& scene, const Catalog& catalog, SpriteBank& sprites, const ShopHooks& hooks);
    // Phase two: components, references and bindings.
    void wire(Scene& scene, const Catalog& catalog, SpriteBank& sprites);

    // After phase one: the shop's own interface and its panel, for the builders after it.
    SceneObject* interfaceRoot() const;
    SceneObject* panelObject() const;

    // The objects phase one made, for phase two.
    struct Parts;

private:
    std::unique_ptr<Parts> parts_;
};

} // namespace greenrow
