// UiRect: the anchored rectangle of an interface object, in reference pixels of the
// 1280x720 canvas. Plain layout data; the platform resolves it against the screen.
#pragma once

#include "engine/Component.hpp"

#include <glm/glm.hpp>

namespace greenrow {

class SceneObject;

class UiRect final : public Component {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    // Fractions of the parent rectangle (0,0 bottom left .. 1,1 top right).
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    // The point of this rectangle placed at the anchor plus offset, as a fraction of size.
    glm::vec2 pivot{0.5f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{100.0f, 40.0f};
    // Drawing order among siblings, beyond tree order (higher draws later, on top).
    int layer = 0;
    // Drawn above everything else and taking all input while shown (a loading screen, a
    // full-screen advert): nothing beneath it can be pressed or tapped, wherever it lies.
    bool overlay = false;

    // The object's rectangle, added when it has none yet.
    static UiRect& on(SceneObject& object);
};

} // namespace greenrow
