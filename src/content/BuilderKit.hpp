// BuilderKit: what every scene builder shares — the interface palette, taking a configured
// component from an object, binding a button to an operation through a handle, and a
// world picture on an object.
#pragma once

#include "content/SpriteBank.hpp"
#include "engine/Colour.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"

#include <string>

namespace greenrow {

// Interface palette (the platform draws panels and buttons in the same family).
namespace look {
inline constexpr Colour kInk{0.24f, 0.29f, 0.25f, 1};
inline constexpr Colour kInkSoft{0.42f, 0.48f, 0.43f, 1};
inline constexpr Colour kCream{1.0f, 0.965f, 0.90f, 0.96f};
inline constexpr Colour kWhite{1, 1, 1, 1};
// A locked entry's picture.
inline constexpr Colour kLocked{0.8f, 0.8f, 0.78f, 0.45f};
} // namespace look

// The component the builder put on `o` in its first phase.
template <class T> T& need(SceneObject& o) {
    return *o.getComponent<T>();
}

// A press calls `call` on `target` for as long as the target lives.
template <class T, class F> void bind(Button& button, T& target, F call) {
    Ref<T> ref(target);
    button.onClick().addConfigured([ref, call] {
        if (T* t = ref.get())
            call(*t);
    });
}

inline SpriteRenderer& worldSprite(SceneObject& object, SpriteBank& sprites,
                                   const std::string& picture, float w, float h, int order = 0) {
    SpriteRenderer& r = object.addComponent<SpriteRenderer>();
    r.setSprite(sprites.get(picture, w, h));
    r.sortingOrder = order;
    return r;
}

} // namespace greenrow
