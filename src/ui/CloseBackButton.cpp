// CloseBackButton: hide when first active (if asked) and while the back key is held.
#include "ui/CloseBackButton.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"

namespace greenrow {

void CloseBackButton::onCreate() {
    if (CloseAutomatic)
        object().setActive(false);
}

void CloseBackButton::onFrame() {
    if (services().input->keyHeld(Key::Escape))
        object().setActive(false);
}

} // namespace greenrow
