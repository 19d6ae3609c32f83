// How soon a new player's first plant in the shop draws a purchase bubble, with the shipped
// catalogue: a new game is played headless, a cress grown, harvested and set out on the first
// stand, and the bubbles of the customers that come are timed, never tapped. Gardening takes a
// stretch that depends on the seed before the plant goes out, so the arrival timer (running
// since the start) is at a different point each time. Counters: the median and the worst
// seconds from placing to the first bubble over ten seeds, and the shortest time a bubble
// stayed up. Not a timing: run it with --benchmark_filter=FirstSale.
#include "app/Game.hpp"
#include "app/ScriptRunner.hpp"
#include "content/Catalog.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "shop/Comprador.hpp"
#include "state/Keys.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace greenrow {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kSeeds = 10;
// Watched after placing: long enough for several customers, each timed.
constexpr double kWatched = 300.0;

struct FirstSale {
    std::optional<double> firstBubble; // seconds from placing
    double shortestBubble = std::numeric_limits<double>::infinity();
    std::string error;
};

class Player {
public:
    Player(std::shared_ptr<const Catalog> catalog, std::uint32_t seed) {
        Game::Options o;
        o.startTime = CalendarTime::parse("2021-03-07 09:00:00");
        o.seed = seed;
        o.firstScene = "Nursery";
        o.content.catalog = std::move(catalog);
        game = std::make_unique<Game>(std::move(o));
        game->log().setEcho(false);
        // A new game whose first-start tutorial is out of the way.
        game->store().setInt(keys::kTutorialG, 9999999);
    }

    // Presses as a player would, through the headless runner.
    bool play(const std::string& script) {
        std::ostringstream out;
        std::istringstream in(script);
        ScriptRunner runner(*game, out, err);
        return runner.run(in) == ScriptRunner::kExitDone;
    }

    void wait(double seconds) {
        for (double t = 0; t < seconds; t += kFrame)
            frame();
    }

    void frame() {
        game->frame(kFrame);
        now += kFrame;
    }

    // The first button at `path` can be pressed now.
    bool ready(std::string_view path) {
        for (SceneObject* o : game->scene().findByPath(path))
            if (const Button* b = o->getComponent<Button>())
                return b->interactable() && o->activeInHierarchy();
        return false;
    }

    std::unique_ptr<Game> game;
    std::ostringstream err;
    double now = 0;
};

FirstSale playFirstSale(std::shared_ptr<const Catalog> catalog, std::uint32_t seed) {
    FirstSale result;
    Player p(std::move(catalog), seed);
    // Up to a minute of looking round the garden before the first seed.
    std::mt19937 stretch(seed);
    p.wait(std::uniform_real_distribution<double>(0.0, 60.0)(stretch));
    if (!p.play("frames 3\n"
                "press \"Semilla (0)/Comprar\"\n"
                "press \"Semilla (0)/Plantar\"\n")) {
        result.error = p.err.str();
        return result;
    }
    for (double t = 0; t < 3600 && !p.ready("Cosechar"); t += kFrame)
        p.frame();
    if (!p.play("press Cosechar\n"
                "frames 1\n"
                "press Ir_A_Tienda\n"
                "press AbrirMenu\n"
                "wait 0.5\n"
                "press \"PlantMenu (0)/SetButton\"\n"
                "press CerrarMenu\n")) {
        result.error = p.err.str();
        return result;
    }
    // The runner's frames are not counted in `now`: placing is the moment from here.
    p.now = 0;
    // When each customer's bubble came up, by customer.
    std::map<const Comprador*, double> shownSince;
    while (p.now < kWatched) {
        p.frame();
        std::map<const Comprador*, double> still;
        for (const Comprador* c : p.game->scene().findAllOfKind<Comprador>()) {
            const SceneObject* bubble = c->DialogoDeCompra.get();
            if (bubble == nullptr || !bubble->activeInHierarchy())
                continue;
            const auto it = shownSince.find(c);
            still[c] = it != shownSince.end() ? it->second : p.now;
            if (!result.firstBubble)
                result.firstBubble = p.now;
        }
        // A bubble gone (its customer too, perhaps) is timed now.
        for (const auto& [c, since] : shownSince)
            if (!still.contains(c))
                result.shortestBubble = std::min(result.shortestBubble, p.now - since);
        shownSince = std::move(still);
    }
    return result;
}

void BM_FirstSale(benchmark::State& state) {
    CatalogLoad loaded = loadCatalog(GREENROW_DATA_DIR "/catalog.json");
    if (!std::holds_alternative<Catalog>(loaded)) {
        state.SkipWithError("the catalogue does not load");
        return;
    }
    const auto catalog = std::make_shared<const Catalog>(std::get<Catalog>(std::move(loaded)));
    std::vector<double> firsts;
    double shortest = std::numeric_limits<double>::infinity();
    std::string label;
    for (auto _ : state) {
        firsts.clear();
        label.clear();
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
            const FirstSale sale = playFirstSale(catalog, seed);
            if (!sale.error.empty()) {
                state.SkipWithError(sale.error.c_str());
                return;
            }
            // No bubble while watched counts as the whole time watched.
            const double first = sale.firstBubble.value_or(kWatched);
            firsts.push_back(first);
            shortest = std::min(shortest, sale.shortestBubble);
            if (!label.empty())
                label += ' ';
            label += std::to_string(static_cast<int>(first + 0.5));
        }
    }
    std::sort(firsts.begin(), firsts.end());
    state.counters["median_first_s"] = (firsts[kSeeds / 2 - 1] + firsts[kSeeds / 2]) / 2;
    state.counters["worst_first_s"] = firsts.back();
    state.counters["shortest_bubble_s"] = shortest;
    state.SetLabel("first bubble, s by seed: " + label);
}
BENCHMARK(BM_FirstSale)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace greenrow
