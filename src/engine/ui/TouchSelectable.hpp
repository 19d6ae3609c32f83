// TouchSelectable: a world object the player taps (a pot, a display stand). The platform
// picks the object under the pointer and calls tap().
#pragma once

#include "engine/Component.hpp"
#include "engine/ConfiguredEvent.hpp"

namespace greenrow {

class TouchSelectable : public Component {
public:
    ConfiguredEvent& onSelected() { return onSelected_; }
    // Fires onSelected and returns true only when enabled, alive and active in hierarchy.
    bool tap();
    bool acceptsTap() const;

private:
    ConfiguredEvent onSelected_;
};

} // namespace greenrow
