// UiRect: finding or adding an object's rectangle.
#include "engine/ui/UiRect.hpp"

#include "engine/SceneObject.hpp"

namespace greenrow {

UiRect& UiRect::on(SceneObject& object) {
    if (auto* rect = object.getComponent<UiRect>())
        return *rect;
    return object.addComponent<UiRect>();
}

} // namespace greenrow
