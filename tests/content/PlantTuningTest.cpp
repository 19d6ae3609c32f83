// The shipped plant tuning, measured by running each kind's real plant frame by frame: how
// long it lives left alone from a full watering and how long it lasts after coming back
// with its water run out. The plant table in docs/content.md must show these figures, and
// every kind must stay forgiving: alive past its growth time with a margin, a minute or
// more to reach it after any absence, and a watering that lasts longer than a glance.
#include "content/Catalog.hpp"
#include "content/GardenTemplates.hpp"
#include "content/SpriteBank.hpp"
#include "engine/CalendarTime.hpp"
#include "engine/NumberText.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestServices.hpp"
#include "garden/HoraDelDia.hpp"
#include "garden/Planta.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace greenrow {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kClosed = 2.0 * 3600.0;

// Seconds as the table writes them: "38.4 s", "4 min 25 s", "2 h 15 min".
std::string durationText(double seconds) {
    if (seconds < 60.0)
        return text::formatHashZeroDotHash(seconds) + " s";
    return duracion(static_cast<std::int64_t>(std::floor(seconds)));
}

struct Measured {
    double aliveUnattended = 0.0; // from a full watering, the game open, never watered again
    double afterComingBack = 0.0; // restored well watered with its water run out
};

// Frames of 1/60 s until the plant withers; the calendar stands still, as only water and
// life matter here.
double secondsUntilWithered(Scene& scene, const Planta& p) {
    std::int64_t frames = 0;
    scene.step(0.0); // the clamps and the first withering test, no time passing
    while (!p.Muerta) {
        scene.step(kFrame);
        ++frames;
    }
    return static_cast<double>(frames - 1) * kFrame;
}

Measured measure(const PlantKind& kind) {
    TestServices fakes;
    fakes.clock.set(CalendarTime::fromCivil(2021, 3, 7, 9, 0, 0).value());
    SpriteBank sprites;
    const auto plant = makePlantTemplate(kind, sprites, fakes.services());
    Measured m;
    {
        Scene scene(fakes.services());
        Planta* p = plant->instantiate(scene, nullptr).findInChildren<Planta>(true);
        p->PlantarP(0.0f);
        m.aliveUnattended = secondsUntilWithered(scene, *p);
    }
    {
        // Saved well watered at full life, closed at least two hours and long enough for
        // the water to run out.
        const double drain = 100.0 * 50.0 / kind.waterUse;
        const auto away = static_cast<std::int64_t>(std::ceil(std::max(kClosed, drain)));
        const CalendarTime saved = fakes.clock.now();
        fakes.clock.set(saved.addSeconds(away));
        Scene scene(fakes.services());
        Planta* p = plant->instantiate(scene, nullptr).findInChildren<Planta>(true);
        EXPECT_TRUE(p->Cargarplanta(kind.fullLife, 100.0f, saved.endTimeText(), -1.0f, saved));
        m.afterComingBack = secondsUntilWithered(scene, *p);
    }
    return m;
}

std::filesystem::path repoFile(const char* relative) {
    return std::filesystem::path(GREENROW_DATA_DIR).parent_path() / relative;
}

Catalog shippedCatalog() {
    CatalogLoad load = loadCatalog(repoFile("data/catalog.json"));
    if (auto* faults = std::get_if<CatalogFaults>(&load)) {
        for (const auto& f : faults->messages)
            ADD_FAILURE() << f;
        return {};
    }
    return std::get<Catalog>(std::move(load));
}

std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string cell;
    std::getline(in, cell, '|'); // before the first bar
    while (std::getline(in, cell, '|')) {
        const auto a = cell.find_first_not_of(' ');
        const auto b = cell.find_last_not_of(' ');
        out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    if (!out.empty() && out.back().empty())
        out.pop_back();
    return out;
}

// The rows of the plant table under "## The plants", by id, each a map from column title.
std::map<int, std::map<std::string, std::string>> plantTable() {
    std::ifstream in(repoFile("docs/content.md"));
    std::string line;
    bool section = false;
    std::vector<std::string> header;
    std::map<int, std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0)
            section = line == "## The plants";
        if (!section || line.rfind("|", 0) != 0)
            continue;
        std::vector<std::string> c = cells(line);
        if (header.empty()) {
            header = c;
            continue;
        }
        const auto id = text::parseInt(c.empty() ? "" : c[0]);
        if (!id)
            continue; // the rule under the header
        for (std::size_t i = 0; i < c.size() && i < header.size(); ++i)
            rows[*id][header[i]] = c[i];
    }
    return rows;
}

// Each kind measured once for both tests: the slow kinds run for hours of frames.
const Measured& measured(const PlantKind& kind) {
    static std::map<std::int32_t, Measured> cache;
    const auto found = cache.find(kind.id);
    if (found != cache.end())
        return found->second;
    return cache.emplace(kind.id, measure(kind)).first->second;
}

TEST(PlantTuning, TableShowsWhatThePlantsDo) {
    const Catalog catalog = shippedCatalog();
    const auto table = plantTable();
    ASSERT_EQ(table.size(), catalog.plants.size()) << "one table row per plant kind";
    for (const PlantKind& kind : catalog.plants) {
        SCOPED_TRACE(kind.name.en);
        const Measured& m = measured(kind);
        const auto row = table.find(kind.id);
        ASSERT_NE(row, table.end());
        const std::map<std::string, std::string> want = {
            {"Water use", text::formatFloat(kind.waterUse)},
            {"Full life", text::formatFloat(kind.fullLife)},
            {"Dry after", durationText(25.0 * 50.0 / kind.waterUse)},
            {"One watering", durationText(50.0 * 50.0 / kind.waterUse)},
            {"Alive unattended", durationText(m.aliveUnattended)},
            {"After coming back", durationText(m.afterComingBack)},
        };
        for (const auto& [column, value] : want) {
            const auto cell = row->second.find(column);
            ASSERT_NE(cell, row->second.end()) << "no column \"" << column << "\"";
            EXPECT_EQ(cell->second, value) << column;
        }
    }
}

TEST(PlantTuning, EveryKindForgivesAndAWateringCounts) {
    for (const PlantKind& kind : shippedCatalog().plants) {
        SCOPED_TRACE(kind.name.en);
        const auto growth = static_cast<double>(kind.growthTime());
        // Quick plants ripen with minutes to spare, slow ones with hours.
        const double margin = growth < 3600.0 ? 3.0 * 60.0 : 3600.0;
        const Measured& m = measured(kind);
        EXPECT_GE(m.aliveUnattended, growth + margin);
        EXPECT_GE(m.afterComingBack, 60.0);
        EXPECT_GE(50.0 * 50.0 / kind.waterUse, 60.0) << "one watering";
    }
}

} // namespace
} // namespace greenrow
