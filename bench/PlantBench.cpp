// Frame cost of a garden of growing plants made from the shipped plant templates: each plant
// as the game copies it, with its four phase pictures (watering animators) and its withered
// picture.
#include "content/Catalog.hpp"
#include "content/GardenTemplates.hpp"
#include "content/SpriteBank.hpp"
#include "engine/Scene.hpp"
#include "engine/Template.hpp"
#include "engine/TestServices.hpp"
#include "garden/Planta.hpp"

#include <benchmark/benchmark.h>
#include <memory>
#include <variant>
#include <vector>

namespace greenrow {
namespace {

void BM_PlantFrame(benchmark::State& state) {
    const int plants = static_cast<int>(state.range(0));
    CatalogLoad loaded = loadCatalog(GREENROW_DATA_DIR "/catalog.json");
    if (!std::holds_alternative<Catalog>(loaded)) {
        state.SkipWithError("the catalogue does not load");
        return;
    }
    const Catalog& catalog = std::get<Catalog>(loaded);
    TestServices ts;
    ts.clock.set(CalendarTime::fromCivil(2021, 3, 7, 10).value());
    SpriteBank sprites;
    std::vector<std::shared_ptr<const Template>> kinds;
    for (const PlantKind& kind : catalog.plants)
        kinds.push_back(makePlantTemplate(kind, sprites, ts.services()));
    Scene scene(ts.services());
    std::vector<Planta*> garden;
    for (int i = 0; i < plants; ++i) {
        SceneObject& o =
            kinds[static_cast<std::size_t>(i) % kinds.size()]->instantiate(scene, nullptr);
        garden.push_back(o.getComponent<Planta>());
    }
    auto plantAll = [&] {
        for (Planta* p : garden)
            p->PlantarP();
    };
    plantAll();
    scene.step(1.0 / 60.0); // creation steps out of the measurement
    int frame = 0;
    for (auto _ : state) {
        // Planted afresh every simulated minute, so the garden keeps growing through its
        // phases rather than lying withered after the first dry spell.
        if (++frame % 3600 == 0) {
            state.PauseTiming();
            plantAll();
            state.ResumeTiming();
        }
        ts.clock.advanceSeconds(1.0 / 60.0);
        scene.step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * plants);
}
BENCHMARK(BM_PlantFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace greenrow
