// Every shipped kind, played in the built game with the shipped catalogue: planted and
// watered once, then left alone with the game open, it is alive and ripe at its growth
// time; saved well watered and closed two hours (or until its water has run out), it comes
// back dry and is still alive a minute later.
#include "app/GameBinary.hpp"
#include "content/Catalog.hpp"
#include "engine/NumberText.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace greenrow {
namespace {

const std::vector<PlantKind>& shippedKinds() {
    static const std::vector<PlantKind> kinds = [] {
        const CatalogLoad load =
            loadCatalog(std::filesystem::path(GREENROW_DATA_DIR) / "catalog.json");
        const auto* catalog = std::get_if<Catalog>(&load);
        return catalog != nullptr ? catalog->plants : std::vector<PlantKind>{};
    }();
    return kinds;
}

std::vector<std::size_t> shippedIds() {
    std::vector<std::size_t> ids(shippedKinds().size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = i;
    return ids;
}

class ForgivingPlantsTest : public GameBinary, public ::testing::WithParamInterface<std::size_t> {
protected:
    const PlantKind& kind() const { return shippedKinds()[GetParam()]; }
    int play(const std::string& script) {
        return run("--headless --script - --seed 1 --now \"2021-03-07 09:00:00\"", script);
    }
    // Every kind unlocked and affordable; one seed of the kind planted in pot 0 and watered.
    std::string plantedAndWatered() const {
        const std::string entry = "\"Semilla (" + text::formatInt(kind().id) + ")";
        return "set Nivel int 20\nset Dinero int 100000\nframes 2\npress " + entry +
               "/Comprar\"\npress " + entry + "/Plantar\"\nframes 1\npress Regar\nframes 1\n";
    }
};

TEST_P(ForgivingPlantsTest, LeftAloneItIsAliveAtItsGrowthTime) {
    // Quarter-second frames (the care timers see them whole) up to a second past ripe.
    const double growth = static_cast<double>(kind().growthTime());
    const auto frames = static_cast<std::int64_t>(std::ceil((growth + 1.0) / 0.25));
    EXPECT_EQ(play(plantedAndWatered() + "frames " + text::formatInt(frames) +
                   " 0.25\n"
                   "expect text TiempoPlantaText = \"Ready\"\n"
                   "expect active ReviveButton false\n"
                   "expect interactable Cosechar true\n"),
              0)
        << out << err;
}

TEST_P(ForgivingPlantsTest, BackDryAfterHoursClosedItHasAMinute) {
    const double drain = 100.0 * 50.0 / kind().waterUse;
    const auto away = static_cast<std::int64_t>(std::ceil(std::max(7200.0, drain)));
    EXPECT_EQ(play(plantedAndWatered() + "restart\nclock +" + text::formatInt(away) +
                   "\nframes 3\nprint AguaPlanta_Bar\nwait 60\n"
                   "expect active ReviveButton false\n"
                   "expect text TiempoPlantaText = \"Ready\"\n"),
              0)
        << out << err;
    EXPECT_NE(out.find("Scrollbar size 0\n"), std::string::npos) << "its water ran out\n" << out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ForgivingPlantsTest, ::testing::ValuesIn(shippedIds()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             std::string name = shippedKinds()[param.param].name.en;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

} // namespace
} // namespace greenrow
