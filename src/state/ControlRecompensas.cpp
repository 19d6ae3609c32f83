// ControlRecompensas: the grants go through the wallet so they saturate the same way.
#include "state/ControlRecompensas.hpp"

#include "engine/SaveStore.hpp"
#include "engine/Services.hpp"
#include "state/DineroYHojas.hpp"
#include "state/Keys.hpp"

namespace greenrow {

namespace {
constexpr std::int32_t kTodasLasMacetas = 21;
}

void ControlRecompensas::AddGold(std::int32_t cant) {
    DineroYHojas::add_dinero(*services().store, cant);
}

void ControlRecompensas::AddGoldenLeaf(std::int32_t cant) {
    DineroYHojas::add_hojas(*services().store, cant);
}

void ControlRecompensas::UnlookallFlowerpot() {
    services().store->setInt(keys::kNumeroMacetas, kTodasLasMacetas);
}

} // namespace greenrow
