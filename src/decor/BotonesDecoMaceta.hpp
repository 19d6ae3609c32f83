// BotonesDecoMaceta: the planting area's decorating controls look pressable only where they
// can act. Opening the decoration list or the colour window needs a bought pot to act on;
// removing needs a decoration on the pot place being edited.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SaveStore.hpp"

#include <cstdint>
#include <vector>

namespace greenrow {

class Button;
class ColtrolDeco;
class MacetasControl;

class BotonesDecoMaceta : public Component {
public:
    Ref<MacetasControl> Panel;         // its MacetaDate is the selected pot
    Ref<ColtrolDeco> Control;          // the pot place being edited
    std::vector<Ref<Button>> DeMaceta; // pressable while the selected pot is bought
    Ref<Button> Quitar;                // pressable while the place being edited is decorated

protected:
    void onFrame() override;

private:
    // The edited place's key, built again only when the pot or the place changes.
    StoreKey decoKey_{""};
    std::int32_t keyPot_ = -1;
    std::int32_t keyPlace_ = -1;
};

} // namespace greenrow
