// Frame cost of the whole planting area as the player has it: the Nursery scene built from
// the shipped catalogue, every pot owned and planted, its interface updated every frame.
#include "content/Catalog.hpp"
#include "content/NurseryScene.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "garden/DateMacetas.hpp"
#include "state/Keys.hpp"

#include <benchmark/benchmark.h>
#include <variant>

namespace greenrow {
namespace {

void BM_NurseryFrame(benchmark::State& state) {
    CatalogLoad loaded = loadCatalog(GREENROW_DATA_DIR "/catalog.json");
    if (!std::holds_alternative<Catalog>(loaded)) {
        state.SkipWithError("the catalogue does not load");
        return;
    }
    const Catalog& catalog = std::get<Catalog>(loaded);
    TestServices ts;
    ts.clock.set(*CalendarTime::parse("2021-03-07 09:00:00"));
    ts.store->setInt(keys::kNumeroMacetas, kPotCount);
    Scene scene(ts.services(), "Nursery");
    buildNurseryScene(scene, catalog, {});
    scene.step(1.0 / 60);
    scene.step(1.0 / 60);
    // Every pot grows a plant of its own kind.
    int kind = 0;
    for (DateMacetas* pot : scene.findAllOfKind<DateMacetas>())
        pot->Plantar(kind++ % static_cast<int>(catalog.plants.size()));
    for (int i = 0; i < 10; ++i)
        scene.step(1.0 / 60);
    for (auto _ : state) {
        ts.clock.advanceSeconds(1.0 / 60);
        scene.step(1.0 / 60);
        benchmark::DoNotOptimize(ts.store->hasPendingChanges());
    }
}
BENCHMARK(BM_NurseryFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace greenrow
