// Frame cost of a garden of growing plants, each built like the game's: four phase visuals
// with a watering animator and a withered visual.
#include "engine/Animator.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "garden/Planta.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace greenrow {
namespace {

void buildGarden(Scene& scene, int plants) {
    for (int i = 0; i < plants; ++i) {
        SceneObject& root = scene.createObject("Planta (" + std::to_string(i) + ")");
        Planta& p = root.addComponent<Planta>();
        p.ID = i % 12;
        p.Min_Crecer = 30 + i % 600; // long enough to stay growing through the run
        p.Seg_Crecer = i % 60;
        p.VidaPlanta_Plantada = 100.0f;
        p.VelConsumoAgua = 0.5f; // water lasts hours of frames: the plants keep growing
        p.FactMultVida = 0.5f;
        Ref<SceneObject>* slots[] = {&p.Fase1, &p.Fase2, &p.Fase3, &p.Fase4};
        for (int f = 0; f < 4; ++f) {
            SceneObject& fase = scene.createObject("Fase" + std::to_string(f + 1), &root);
            fase.addComponent<Animator>().defineMotion("regando", 0.5f);
            fase.setActive(f == 0);
            *slots[f] = fase;
        }
        SceneObject& muerta = scene.createObject("Muerta", &root);
        muerta.setActive(false);
        p.MuertaImg = muerta;
        p.PlantarP(static_cast<float>(i % 4) * 20.0f);
    }
}

void BM_PlantFrame(benchmark::State& state) {
    const int plants = static_cast<int>(state.range(0));
    TestServices ts;
    ts.clock.set(CalendarTime::fromCivil(2021, 3, 7, 10).value());
    Scene scene(ts.services());
    buildGarden(scene, plants);
    scene.step(1.0 / 60.0); // creation steps out of the measurement
    for (auto _ : state) {
        ts.clock.advanceSeconds(1.0 / 60.0);
        scene.step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * plants);
}
BENCHMARK(BM_PlantFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace greenrow
