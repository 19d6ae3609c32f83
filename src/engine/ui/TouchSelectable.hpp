// TouchSelectable: a world object the player taps (a pot, a display stand). The platform
// picks the object under the pointer and calls tap().
#pragma once

#include "engine/Component.hpp"
#include "engine/ConfiguredEvent.hpp"
#include "engine/Ref.hpp"

#include <vector>

namespace greenrow {

class SceneObject;

class TouchSelectable : public Component {
public:
    // Other objects whose pictures take a tap for this one, as its own do (a small target
    // made easier to hit). They take it only while this one accepts taps.
    std::vector<Ref<SceneObject>> tapAreas;

    ConfiguredEvent& onSelected() { return onSelected_; }
    // Fires onSelected and returns true only when enabled, alive and active in hierarchy.
    bool tap();
    bool acceptsTap() const;

private:
    ConfiguredEvent onSelected_;
};

} // namespace greenrow
