// CartelOferta: a "for sale" sign with the price hangs on the pot on offer in the row, so
// the pot still to buy looks unlike the player's own, and a purchase shows at once: the
// bought pot loses its sign and the next one along takes it.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SaveStore.hpp"
#include "state/Keys.hpp"

#include <cstdint>
#include <vector>

namespace greenrow {

class ControlMacetas;
class SceneObject;
class Text3D;

class CartelOferta : public Component {
public:
    struct Cartel {
        Ref<SceneObject> Objeto; // hidden on every pot but the one on offer
        Ref<Text3D> Precio;
    };
    Ref<ControlMacetas> Fila;     // configured: the row, whose pot NumeroMacetas is on offer
    std::vector<Cartel> Carteles; // configured: one per pot, in row order

protected:
    void onFrame() override;

private:
    // What the signs were last set for: the pot on offer and its price.
    std::int32_t ofrecida_ = -1;
    std::int32_t precio_ = 0;
    StoreKey numeroKey_{keys::kNumeroMacetas};
};

} // namespace greenrow
