// NurseryScene: the planting area, built from the catalogue: the row of 22 pots with their
// records, the care panel, the seed shop, the fertiliser menu, the wallet, level and clock,
// and (with --dev) the developer panel of grants.
#pragma once

namespace greenrow {

class Scene;
class SaveTransfer;
struct Catalog;

struct NurseryOptions {
    bool developerPanel = false;
    SaveTransfer* saveTransfer = nullptr; // the settings' export and import
    bool desktop = false;                 // the settings offer Quit
};

void buildNurseryScene(Scene& scene, const Catalog& catalog, const NurseryOptions& options);

} // namespace greenrow
