// Frame cost of the Nursery scene as the player has it, built from the shipped catalogue:
// the planting area at level 20 with every pot owned and planted, and the busy shop floor.
#include "BusyShop.hpp"
#include "app/Game.hpp"
#include "content/Catalog.hpp"
#include "content/NurseryScene.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "garden/DateMacetas.hpp"
#include "garden/Planta.hpp"
#include "shop/Comprador.hpp"
#include "shop/Exibidor.hpp"
#include "shop/InfoTiendaGui.hpp"
#include "shop/SpawnCompradores.hpp"
#include "state/Keys.hpp"
#include "ui/ControlUbicacion.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <variant>

namespace greenrow {
namespace {

// As a returning player at level 20 has it in the window: every seed entry open, all 22
// pots owned and growing a plant, the machine's calendar clock, a save file on disk, and the
// whole of the window loop's game frame (advertising service, scene, loading, store commit).
void BM_NurseryFrame(benchmark::State& state) {
    CatalogLoad loaded = loadCatalog(GREENROW_DATA_DIR "/catalog.json");
    if (!std::holds_alternative<Catalog>(loaded)) {
        state.SkipWithError("the catalogue does not load");
        return;
    }
    const auto catalog = std::make_shared<const Catalog>(std::get<Catalog>(std::move(loaded)));
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("greenrow-bench-" + std::to_string(static_cast<long long>(::getpid())));
    std::filesystem::create_directories(dir);
    Game::Options options;
    options.savePath = dir / "save.db";
    options.seed = 1;
    options.firstScene = "Nursery";
    options.content.catalog = catalog;
    {
        // The save of a player who has got that far.
        Game first(options);
        first.log().setEcho(false);
        first.store().setInt(keys::kNivel, 20);
        first.store().setInt(keys::kNumeroMacetas, kPotCount);
        first.store().setInt(keys::kTutorialG, 9999999);
        first.store().setString(keys::kIdioma, "en");
        first.frame(1.0 / 60);
        first.close();
    }
    {
        Game game(options);
        game.log().setEcho(false);
        game.frame(1.0 / 60);
        game.frame(1.0 / 60);
        // Every pot grows a plant of its own kind.
        int kind = 0;
        for (DateMacetas* pot : game.scene().findAllOfKind<DateMacetas>())
            pot->Plantar(kind++ % static_cast<int>(catalog->plants.size()));
        for (int i = 0; i < 10; ++i)
            game.frame(1.0 / 60);
        for (auto _ : state)
            game.frame(1.0 / 60);
        // The set-up as measured: the level, and the plants growing at the end.
        state.counters["level"] = game.store().getInt(keys::kNivel);
        state.counters["plants"] = static_cast<double>(game.scene().findAllOfKind<Planta>().size());
        game.close();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_NurseryFrame)->Unit(benchmark::kMicrosecond);

// The shop at its busiest: every stand selling, the panel open, four customers about, and
// the 22 growing pots still running behind it.
void BM_ShopFrame(benchmark::State& state) {
    CatalogLoad loaded = loadCatalog(GREENROW_DATA_DIR "/catalog.json");
    if (!std::holds_alternative<Catalog>(loaded)) {
        state.SkipWithError("the catalogue does not load");
        return;
    }
    BusyShop shop(std::get<Catalog>(loaded));
    for (auto _ : state)
        benchmark::DoNotOptimize(shop.frame());
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace greenrow
