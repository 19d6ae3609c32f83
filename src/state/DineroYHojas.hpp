// DineroYHojas: the wallet. It makes sure money ("Dinero") and leaves ("hojas") exist, keeps
// this frame's values and shows them.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SaveStore.hpp"
#include "state/Keys.hpp"

#include <cstdint>

namespace greenrow {

class TextLabel;

class DineroYHojas : public Component {
public:
    Ref<TextLabel> Hojas_T;
    Ref<TextLabel> Dinero_T;
    std::int32_t Hojas = 0;
    std::int32_t Dinero = 0;

    // Single read, add and write of the key (saturating at the 32-bit range).
    static void add_dinero(SaveStore& store, std::int32_t cant);
    static void add_hojas(SaveStore& store, std::int32_t cant);
    void AddMoney();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    // Read every frame.
    StoreKey dineroKey_{keys::kDinero};
    StoreKey hojasKey_{keys::kHojas};
};

} // namespace greenrow
