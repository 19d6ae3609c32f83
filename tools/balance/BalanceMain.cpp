// The balance simulator: plays the real headless game as a few kinds of player over
// simulated days, the game closed between sessions while the calendar moves on, and prints
// what each had after every session: level, wallet, pots, fame, sales, withered plants and
// how much of the session had nothing to do; then when each plant kind and decoration first
// came within reach. Deterministic for a seed. scripts/balance.sh builds and runs it.
#include "Hands.hpp"
#include "Player.hpp"
#include "app/Game.hpp"
#include "content/Catalog.hpp"
#include "engine/CalendarTime.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace greenrow {
namespace {

// Each model gets its own Run, which owns a Game, the Hands that read and advance it and the
// Player that acts through them. The run alternates short attended stretches, sampled once a
// simulated second, with time the player is away, and turns the sampled minutes into table rows.
// Wallet, level and fame are read through Hands, while prices and required levels come from the
// catalogue shared by the runs. Reach times, idle shares and session counts gather in the Run
// until its closing summary. The table goes to standard output, and timings and complaints go to
// standard error.
constexpr double kFrame = 1.0 / 60.0;

struct Model {
    std::string name;
    std::string about;
    PlayerStyle style;
    // A default only: `--days` replaces it for each model that runs.
    int days = 1;
    // Sessions: the game opens at each of these minutes of the day for `sessionMinutes`,
    // closed in between. Empty: open all day, looked at for `lookMinutes` every `lookEvery`.
    std::vector<int> sessionStarts;
    int sessionMinutes = 15;
    // The looking-in schedule is used only when `sessionStarts` is empty. `lookEvery` must divide
    // 60, because rows are closed after 60 / lookEvery looks, and it must be longer than
    // `lookMinutes` to leave time away.
    int lookEvery = 10;
    int lookMinutes = 1;
};

struct Options {
    // Names to run; empty runs them all.
    std::vector<std::string> models;
    std::uint32_t seed = 1;
    std::optional<int> days;
    std::filesystem::path data = GREENROW_DATA_DIR;
    // Frame time while nobody looks (the timers see at most 1/3 s of it).
    double unattendedStep = kFrame;
};

std::vector<Model> models() {
    Model engaged{"engaged",
                  "three 15-minute sessions a day (08:00, 13:00, 20:00), closed between",
                  {},
                  7,
                  {8 * 60, 13 * 60, 20 * 60},
                  15};
    // Copied before its name and style change, so both players share the same days and hours and
    // differ only in how they spend.
    Model spender = engaged;
    spender.name = "spender";
    spender.about = "the engaged schedule, but every coin beyond a new pot's first seed goes on "
                    "pots and decorations";
    spender.style.keepsReplantMoney = false;
    Model looker{
        "looker", "the game open all day from 08:00, looked at for a minute every 10 minutes",
        {},       1,
        {},       0,
        10,       1};
    return {engaged, looker, spender};
}

std::string clockOf(double seconds) {
    // Fractions of a second and odd seconds are dropped, not rounded: 3599 gives "59 min" and 3660
    // gives "1 h 01".
    const auto total = static_cast<std::int64_t>(seconds);
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%lld h %02lld", static_cast<long long>(total / 3600),
                      static_cast<long long>(total % 3600 / 60));
    else
        std::snprintf(text, sizeof text, "%lld min", static_cast<long long>(total / 60));
    return text;
}

// Both times are set together by `mark` or both stay empty, so testing `played` is enough before
// reading `calendar`.
struct Reach {
    std::string what;
    std::optional<double> played;         // seconds of play when first within reach
    std::optional<std::int64_t> calendar; // seconds since the first start
};

class Run {
public:
    // The model and options are held by reference and must outlive the run. `catalog_` is bound
    // before the pointer is moved into the game's options, and stays valid because the catalogue
    // itself does not move.
    Run(const Model& model, const Options& options, std::shared_ptr<const Catalog> catalog)
        : model_(model), options_(options), catalog_(*catalog) {
        Game::Options game;
        // The 08:00 here is the origin for all the calendar arithmetic; `playSessions` subtracts
        // the same 8 * 60 minutes, so the two must change together.
        start_ = *CalendarTime::fromCivil(2021, 3, 7, 8, 0, 0);
        game.startTime = start_;
        game.seed = options.seed;
        game.content.catalog = std::move(catalog);
        game_ = std::make_unique<Game>(std::move(game));
        hands_ = std::make_unique<Hands>(*game_);
        player_ = std::make_unique<Player>(*hands_, catalog_, model.style);
        for (const PlantKind& kind : catalog_.plants)
            plants_.push_back({kind.name.en, {}, {}});
        for (const Decoration& d : catalog_.decorations)
            decorations_.push_back({d.name.en, {}, {}});
    }

    // False when the player sold nothing: it finds the game's controls by their paths, so a
    // renamed one leaves it standing idle rather than failing.
    bool play() {
        std::cout << "\n## " << model_.name << ": " << model_.about << "\n\n";
        if (model_.sessionStarts.empty())
            playLookingIn();
        else
            playSessions();
        summary();
        return player_->sales() > 0;
    }

private:
    // Flags for one minute of attention. One look that acted, or that found the stands stocked,
    // marks the whole minute.
    struct Minute {
        bool acted = false;
        bool stocked = false;
    };

    std::int64_t sinceStart() const {
        return CalendarTime::wholeSecondsBetween(game_->clock().now(), start_);
    }

    // Days are counted in 24-hour spans from the 08:00 start, so the number changes at 08:00 and
    // not at midnight: 07:00 the next morning is 82800 s in and still reads "day 1".
    std::string calendar() const {
        const std::int64_t s = sinceStart();
        return "day " + std::to_string(s / 86400 + 1) + " " + game_->clock().now().clockText();
    }

    std::string fame() { return hands_->text("TextFama"); }

    // Records only the first time something is affordable, since an entry with `played` set is
    // skipped afterwards. Seeds are matched to plants by index, so the two catalogue lists must
    // run in the same order.
    void noticeReach() {
        const std::int64_t money = hands_->value("Dinero");
        const std::int32_t level = hands_->value("Nivel");
        for (std::size_t k = 0; k < plants_.size(); ++k)
            if (!plants_[k].played && level >= catalog_.plants[k].requiredLevel &&
                money >= catalog_.seeds[k].price)
                mark(plants_[k]);
        for (std::size_t d = 0; d < decorations_.size(); ++d)
            if (!decorations_[d].played && money >= catalog_.decorations[d].price)
                mark(decorations_[d]);
        // Taken at the first look once 3600 s of play have passed, so for a player who is away at
        // that moment it is the fame at the next look.
        if (!fameAtHour_ && hands_->openSeconds() >= 3600)
            fameAtHour_ = fame();
    }

    void mark(Reach& reach) {
        reach.played = hands_->openSeconds();
        reach.calendar = sinceStart();
    }

    // Looks every second for `seconds`, frames at 60 per second; minute by minute.
    std::vector<Minute> attend(double seconds) {
        // Rounded up so a part minute has its own entry; 900 s gives 15. The index below is also
        // capped at the last entry.
        std::vector<Minute> minutes(static_cast<std::size_t>(std::ceil(seconds / 60)));
        const double begin = hands_->openSeconds();
        double next = begin;
        while (hands_->openSeconds() - begin < seconds) {
            const auto m = std::min(minutes.size() - 1,
                                    static_cast<std::size_t>((hands_->openSeconds() - begin) / 60));
            const Look look = player_->look();
            minutes[m].acted = minutes[m].acted || look.acted;
            minutes[m].stocked = minutes[m].stocked || look.standsStocked;
            // Comes after the look, so the reach check that follows sees the wallet as the
            // player's own actions left it.
            player_->noticeWithering();
            noticeReach();
            // Targets are counted from `begin` and not from the current time, so frames that
            // overshoot a second do not add up. If a look itself takes longer than a second, no
            // frames are added after it.
            next += 1.0;
            while (hands_->openSeconds() < next)
                hands_->frames(1, kFrame);
        }
        return minutes;
    }

    void header() {
        std::cout
            << "| day | played | calendar | level | money | leaves | pots | fame | sales | "
               "withered | idle | no action | stands empty | money at start / replant ripe |\n"
            << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    }

    // `minutes` covers the stretch being reported. A negative `replant` means there is no such
    // figure: the column shows "-" and the row is left out of the covered-sessions count.
    void row(const std::vector<Minute>& minutes, std::int64_t startMoney, std::int64_t replant) {
        std::size_t idle = 0, still = 0, bare = 0;
        for (const Minute& m : minutes) {
            // Idle needs both: nothing done and nothing on the stands. It can therefore never
            // exceed either of the two shares counted below.
            idle += !m.acted && !m.stocked;
            still += !m.acted;
            bare += !m.stocked;
        }
        // Whole percent rounded to nearest by adding half the divisor: 1 of 15 minutes is (100 +
        // 7) / 15 = 7 %. An empty list gives 0 instead of dividing by zero.
        const auto share = [&](std::size_t n) {
            return std::to_string(
                       minutes.empty() ? 0 : (100 * n + minutes.size() / 2) / minutes.size()) +
                   " %";
        };
        std::cout << "| " << sinceStart() / 86400 + 1 << " | " << clockOf(hands_->openSeconds())
                  << " | " << calendar() << " | " << hands_->value("Nivel") << " | "
                  << hands_->value("Dinero") << " | " << hands_->value("hojas") << " | "
                  << hands_->value("NumeroMacetas") << " | " << fame() << " | " << player_->sales()
                  << " | " << player_->withered() << " | " << share(idle) << " | " << share(still)
                  << " | " << share(bare) << " | "
                  << (replant < 0 ? std::string("-")
                                  : std::to_string(startMoney) + " / " + std::to_string(replant))
                  << " |\n";
        const std::size_t day = static_cast<std::size_t>(sinceStart() / 86400);
        if (dayIdle_.size() <= day)
            dayIdle_.resize(day + 1, 0.0);
        // Keeps the worst session of the day as a fraction; `summary` turns it into percent.
        dayIdle_[day] =
            std::max(dayIdle_[day], minutes.empty() ? 0.0 : double(idle) / double(minutes.size()));
        if (replant >= 0) {
            ++sessions_;
            startsCovered_ += startMoney >= replant;
        }
    }

    void playSessions() {
        header();
        bool first = true;
        for (int day = 0; day < days(); ++day) {
            for (const int startMinute : model_.sessionStarts) {
                // Seconds from the first start to this opening: 13:00 on the first day is (780 -
                // 480) * 60 = 18000, and 20:00 on the second is 86400 + 43200 = 129600.
                const std::int64_t at = std::int64_t{day} * 86400 + (startMinute - 8 * 60) * 60;
                // The first session uses the game as constructed, with no clock move, so the first
                // entry of `sessionStarts` has to be 08:00.
                if (!first) {
                    game_->restart();
                    player_->opened();
                    // The closed hours pass in one jump, before the new opening's first frames
                    // run. Starts must be in rising order and further apart than a session lasts,
                    // or the jump would be negative.
                    game_->virtualClock()->advance(static_cast<double>(at - sinceStart()));
                }
                first = false;
                hands_->frames(2, kFrame);
                // Money and replanting cost are read before the player acts, so they show what the
                // session opened with.
                const std::int64_t startMoney = hands_->value("Dinero");
                const std::int64_t replant = player_->replantCostOfRipe();
                const auto minutes = attend(model_.sessionMinutes * 60.0);
                row(minutes, startMoney, replant);
            }
        }
    }

    void playLookingIn() {
        header();
        // One day at a look every 10 minutes makes 144 looks, and 6 of them fill a row.
        const int looks = days() * 24 * 60 / model_.lookEvery;
        std::vector<Minute> hour;
        std::int64_t hourStartMoney = hands_->value("Dinero");
        for (int look = 0; look < looks; ++look) {
            hands_->frames(2, kFrame);
            const auto minutes = attend(model_.lookMinutes * 60.0);
            // The two frames run before the look are taken off here, so a cycle adds up to 10
            // minutes: 2 frames, 60 s watched, then 540 s less 2 frames.
            hour.insert(hour.end(), minutes.begin(), minutes.end());
            // Away: the game runs on unattended; an onlooker counts what withers.
            const double awayUntil =
                hands_->openSeconds() + (model_.lookEvery - model_.lookMinutes) * 60.0 - 2 * kFrame;
            // Frames that make up about one simulated second: 60 at 1/60 s, 3 at 1/3 s. Withering
            // is checked after each such batch; reach is not, so it is noted only while the player
            // looks.
            const auto perSecond =
                static_cast<std::int64_t>(std::max(1.0, std::round(1.0 / options_.unattendedStep)));
            while (hands_->openSeconds() < awayUntil) {
                hands_->frames(perSecond, options_.unattendedStep);
                player_->noticeWithering();
            }
            if ((look + 1) % (60 / model_.lookEvery) == 0) {
                row(hour, hourStartMoney, -1);
                hour.clear();
                hourStartMoney = hands_->value("Dinero");
            }
        }
    }

    int days() const { return options_.days.value_or(model_.days); }

    std::string when(const Reach& r) const {
        if (!r.played)
            return "not reached";
        return clockOf(*r.played) + " played, day " + std::to_string(*r.calendar / 86400 + 1) +
               " " + start_.addSeconds(*r.calendar).clockText();
    }

    void summary() {
        std::cout << "\nWithin reach first (level and money), " << model_.name << ":\n\n"
                  << "| plant kind | level | seed | reached |\n|---|---|---|---|\n";
        for (std::size_t k = 0; k < plants_.size(); ++k)
            std::cout << "| " << plants_[k].what << " | " << catalog_.plants[k].requiredLevel
                      << " | " << catalog_.seeds[k].price << " | " << when(plants_[k]) << " |\n";
        // By price, as the shop's ladder reads.
        std::vector<std::size_t> order(decorations_.size());
        for (std::size_t d = 0; d < order.size(); ++d)
            order[d] = d;
        // Sorts indices and leaves the decorations where they are, because `decorations_`, the
        // catalogue and `decorationShown()` are all read by the same index. Equal prices keep
        // catalogue order.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return catalog_.decorations[a].price < catalog_.decorations[b].price;
        });
        std::cout << "\n| decoration | fame | price | reached | first on a stand |\n"
                  << "|---|---|---|---|---|\n";
        for (const std::size_t d : order) {
            // Negative means it never stood on a stand.
            const double shown = player_->decorationShown()[d];
            std::cout << "| " << decorations_[d].what << " | " << catalog_.decorations[d].fame
                      << " | " << catalog_.decorations[d].price << " | " << when(decorations_[d])
                      << " | " << (shown < 0 ? std::string("-") : clockOf(shown) + " played")
                      << " |\n";
        }
        std::cout << "\nFigures, " << model_.name << ": fame after the first hour of play "
                  << fameAtHour_.value_or("(under an hour played)")
                  << "; most idle session of each day";
        for (std::size_t d = 0; d < dayIdle_.size(); ++d)
            std::cout << (d ? ", " : " ") << std::lround(dayIdle_[d] * 100) << " %";
        if (sessions_ > 0)
            std::cout << "; sessions whose money covered replanting the ripe pots "
                      << startsCovered_ << " of " << sessions_;
        std::cout << "; leaves traded " << player_->leavesTraded() << "; withered "
                  << player_->withered() << ".\n";
    }

    const Model& model_;
    const Options& options_;
    const Catalog& catalog_;
    CalendarTime start_;
    // Declared in order of dependence: the hands refer to the game and the player to the hands, so
    // destruction in reverse takes the player down first.
    std::unique_ptr<Game> game_;
    std::unique_ptr<Hands> hands_;
    std::unique_ptr<Player> player_;
    std::vector<Reach> plants_;
    std::vector<Reach> decorations_;
    std::optional<std::string> fameAtHour_;
    std::vector<double> dayIdle_;
    int sessions_ = 0;
    int startsCovered_ = 0;
};

int usage() {
    std::cerr
        << "usage: greenrow_balance [--model engaged|looker|spender]... [--days N] [--seed N]\n"
           "                        [--data DIR] [--unattended-step SECONDS]\n";
    return 2;
}

} // namespace
} // namespace greenrow

// Exits with 2 for a bad command line, 1 for a faulty catalogue or a player that sold nothing, and
// 0 otherwise.
int main(int argc, char** argv) {
    using namespace greenrow;
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Each option takes a value, so a last argument standing alone prints the usage whatever
        // it is.
        if (i + 1 >= argc)
            return usage();
        const char* value = argv[++i];
        if (arg == "--model")
            options.models.emplace_back(value);
        else if (arg == "--days")
            options.days = std::atoi(value);
        else if (arg == "--seed")
            options.seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
        else if (arg == "--data")
            options.data = value;
        else if (arg == "--unattended-step")
            options.unattendedStep = std::clamp(std::atof(value), kFrame, 1.0 / 3.0);
        else
            return usage();
    }
    CatalogLoad loaded = loadCatalog(options.data / "catalog.json");
    if (auto* faults = std::get_if<CatalogFaults>(&loaded)) {
        for (const auto& message : faults->messages)
            std::cerr << message << '\n';
        return 1;
    }
    const auto catalog = std::make_shared<const Catalog>(std::get<Catalog>(std::move(loaded)));
    std::cout << "# Balance: " << (options.data / "catalog.json").string() << ", seed "
              << options.seed << ", unattended frames of " << options.unattendedStep << " s\n";
    int status = 0;
    // Each model starts a fresh game from the same seed, date and catalogue, so differences
    // between tables come from the player's schedule and style. One failing model does not stop
    // the rest.
    for (const Model& model : models()) {
        if (!options.models.empty() && std::find(options.models.begin(), options.models.end(),
                                                 model.name) == options.models.end())
            continue;
        const auto began = std::chrono::steady_clock::now();
        if (!Run(model, options, catalog).play()) {
            std::cerr << "greenrow_balance: the " << model.name
                      << " player sold nothing; has a control it presses been renamed?\n";
            status = 1;
        }
        // Real elapsed time varies between runs, so it is kept out of standard output, where the
        // same seed should give the same report.
        std::cerr << model.name << ": "
                  << std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count()
                  << " s\n";
    }
    return status;
}
