// Button: a press is taken only by a button the player could actually reach.
#include "engine/ui/Button.hpp"

#include "engine/SceneObject.hpp"

namespace greenrow {

bool Button::acceptsPress() const {
    return interactable_ && enabled() && alive() && object().activeInHierarchy();
}

bool Button::press() {
    if (!acceptsPress())
        return false;
    onClick_.invoke();
    return true;
}

} // namespace greenrow
