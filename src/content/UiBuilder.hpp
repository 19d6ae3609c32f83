// UiBuilder: small helpers the scene builders use to lay out interface objects on the
// 1280x720 reference canvas (anchors, sizes, labels, buttons, bars, images).
#pragma once

#include "engine/Colour.hpp"
#include "engine/Sprite.hpp"

#include <glm/glm.hpp>
#include <string>

namespace greenrow {

class Button;
class Image;
class Scene;
class SceneObject;
class Scrollbar;
class TextLabel;

// Where a rectangle sits in its parent: anchors (0,0 bottom left .. 1,1 top right), pivot,
// offset from the anchor and size (added to the anchored span when the anchors differ).
struct Place {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{100.0f, 40.0f};

    // Centred at `offset` from the anchor point.
    static Place at(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
        return {anchor, anchor, {0.5f, 0.5f}, offset, size};
    }
    // With its `corner` (0,0 bottom left .. 1,1 top right) at `offset` from the same corner of
    // the parent: edge-hugging panels.
    static Place corner(glm::vec2 corner, glm::vec2 offset, glm::vec2 size) {
        return {corner, corner, corner, offset, size};
    }
    // Fills the parent, inset by `margin` on every side.
    static Place fill(float margin = 0.0f) {
        return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * margin, -2 * margin}};
    }
};

SceneObject& uiObject(Scene& scene, const std::string& name, SceneObject* parent,
                      const Place& place);
// A panel: a rectangle drawn with the given picture (or the platform's rounded panel).
SceneObject& uiPanel(Scene& scene, const std::string& name, SceneObject* parent, const Place& place,
                     SpriteRef sprite, Colour tint = Colour::white());
TextLabel& uiLabel(Scene& scene, const std::string& name, SceneObject* parent, const Place& place,
                   const std::string& text, float fontSize, Colour colour);
// A button with a caption child named "Texto"; bilingual when both texts are given.
Button& uiButton(Scene& scene, const std::string& name, SceneObject* parent, const Place& place,
                 const std::string& es, const std::string& en, float fontSize = 24.0f);
Scrollbar& uiBar(Scene& scene, const std::string& name, SceneObject* parent, const Place& place,
                 Colour fill);
Image& uiImage(Scene& scene, const std::string& name, SceneObject* parent, const Place& place,
               SpriteRef sprite, Colour tint = Colour::white());

} // namespace greenrow
