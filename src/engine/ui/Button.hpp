// Button: a pressable interface control. The platform calls press() when a click is
// released over it; a non-interactable button looks disabled and ignores presses.
#pragma once

#include "engine/Component.hpp"
#include "engine/ConfiguredEvent.hpp"

namespace greenrow {

class Button final : public Component {
public:
    // The arrow key that presses it while the keyboard has no control in focus (a row's own
    // previous and next buttons), so a row is walked with one hand.
    enum class ArrowKey { None, Left, Right };
    ArrowKey arrowKey = ArrowKey::None;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

    ConfiguredEvent& onClick() { return onClick_; }

    // A player's press: fires onClick and returns true only when the button is
    // interactable, enabled, alive and on an object active in the hierarchy.
    bool press();
    // Whether a press would be taken now (the platform draws the disabled look otherwise).
    bool acceptsPress() const;

private:
    ConfiguredEvent onClick_;
    bool interactable_ = true;
};

} // namespace greenrow
