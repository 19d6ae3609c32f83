// TouchSelectable: a tap reaches only an object the player can see and use.
#include "engine/ui/TouchSelectable.hpp"

#include "engine/SceneObject.hpp"

namespace greenrow {

bool TouchSelectable::acceptsTap() const {
    return enabled() && alive() && object().activeInHierarchy();
}

bool TouchSelectable::tap() {
    if (!acceptsTap())
        return false;
    onSelected_.invoke();
    return true;
}

} // namespace greenrow
