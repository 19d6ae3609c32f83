// ControlRecompensas: reward grants (money, leaves, every pot) for events set up in the scene.
#pragma once

#include "engine/Component.hpp"

#include <cstdint>

namespace greenrow {

class ControlRecompensas : public Component {
public:
    void AddGold(std::int32_t cant);
    void AddGoldenLeaf(std::int32_t cant);
    // Every pot owned, also lowering a larger count.
    void UnlookallFlowerpot();
};

} // namespace greenrow
