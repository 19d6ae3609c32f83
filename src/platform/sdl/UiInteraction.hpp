// UiInteraction: what the player is doing with the interface right now (the control held
// down, the one under the mouse, the open dropdown, the focused field, the dragged
// slider, the keyboard's focus). The input router writes it and the interface renderer
// draws from it; the engine's controls hold only their values.
#pragma once

#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Slider.hpp"

namespace greenrow {

struct UiInteraction {
    Ref<SceneObject> pressed;   // the control a press began on
    bool pressedOver = false;   // the pointer is still over it: drawn pressed only then
    Ref<SceneObject> hovered;   // the control under the mouse; touches never hover
    Ref<Dropdown> openDropdown; // its option list is shown over everything
    int dropdownRow = -1;       // the option under the pointer in the open list
    Ref<InputField> focusedField;
    Ref<Slider> draggedSlider;
    Ref<SceneObject> focused; // the keyboard's stop (a control or a world object), ringed
};

} // namespace greenrow
