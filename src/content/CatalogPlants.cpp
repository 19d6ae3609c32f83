// Reading the garden's sections: plant kinds, seeds, level titles and tuning.
#include "content/CatalogSections.hpp"
#include "engine/NumberText.hpp"

#include <cmath>
#include <limits>

namespace greenrow::catalog {
namespace {

// The slider's value when the fertiliser menu first opens.
constexpr float kFertiliserFirstValue = 10.0f;
// The lowest start of the row's refresh countdown: just below its threshold of -1.1.
constexpr float kEarliestFirstRefresh = -1.2f;

// Works for an id past the end of the list and for a plant whose name could not be read; both give
// just the number. The bounds test must stay before the indexing.
std::string plantLabel(const std::vector<PlantKind>& plants, std::size_t id) {
    std::string s = "plant " + text::formatInt(static_cast<std::int64_t>(id));
    if (id < plants.size() && !plants[id].name.es.empty())
        s += " (" + inQuotes(plants[id].name.es) + ")";
    return s;
}

// Titles that cannot be read leave their slot in the array as it was. Repeats are looked for
// within one language only, so the Spanish and English lists may share a title.
void readTitles(ObjectReader& r, std::string_view lang,
                std::array<std::string, kLevelBands>& titles) {
    const json* list = r.list(lang);
    if (!list)
        return;
    // Returning here is also what lets the loop below index the list up to kLevelBands without a
    // bounds test.
    if (list->size() != kLevelBands) {
        r.fault(lang, "expected 5 titles (levels 1-4, 5-9, 10-14, 15-19, 20), got " +
                          text::formatInt(static_cast<std::int64_t>(list->size())));
        return;
    }
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < kLevelBands; ++i) {
        const std::string at = indexed(r.at(lang), i);
        auto title = asText((*list)[i], at, r.faults());
        if (!title)
            continue;
        // The map takes its own copy of the title, so this has to come before the move into the
        // array below. It keeps the first index, and later repeats are reported against that one.
        const auto [it, fresh] = seen.emplace(*title, i);
        if (!fresh)
            r.faults().add(at, inQuotes(*title) + " is already the title of " +
                                   indexed(r.at(lang), it->second));
        titles[i] = std::move(*title);
    }
}

FertiliserSlider readSlider(const json& v, const std::string& where, Faults& faults) {
    FertiliserSlider s;
    ObjectReader r(v, where, faults);
    // Gives no value for a bound outside 0 to 100, just as for one that is missing or unreadable.
    // The checks on the pair are then skipped, so one bad bound does not cause a second message
    // about the range.
    auto bound = [&r, &v](std::string_view key) -> std::optional<float> {
        const auto f = r.number(key);
        if (f && (*f < 0.0f || *f > 100.0f)) {
            r.fault(key, "must be from 0 to 100 (a percentage), got " + describe(*v.find(key)));
            return std::nullopt;
        }
        return f;
    };
    const auto lo = bound("min");
    const auto hi = bound("max");
    if (const auto whole = r.flag("wholeNumbers"))
        s.wholeNumbers = *whole;
    if (lo && hi) {
        s.min = *lo;
        s.max = *hi;
        // Equal bounds fail the first test, since the slider would have no travel. The second
        // includes both ends: 0 to 10 and 10 to 50 pass, 20 to 50 does not. Its message spells out
        // the 10, so it must change together with kFertiliserFirstValue.
        if (!(*lo < *hi))
            faults.add(where, "min must be below max, got " + text::formatFloat(*lo) + " to " +
                                  text::formatFloat(*hi));
        else if (*lo > kFertiliserFirstValue || *hi < kFertiliserFirstValue)
            faults.add(where, "the range " + text::formatFloat(*lo) + " to " +
                                  text::formatFloat(*hi) +
                                  " must contain 10, the menu's first value");
    }
    return s;
}

} // namespace

// Returns a plant for each entry, even one that is not an object, and parseChecked adds it to the
// list regardless. The plant count therefore matches the file, and the seeds, display and items
// can be checked by index without one bad plant shifting the rest.
PlantKind readPlant(const json& v, std::size_t index, Faults& faults, PictureList& pictures) {
    PlantKind p;
    const std::string where = entryName("plants", index, v);
    if (!v.is_object()) {
        faults.add(where, "expected an object, got " + describe(v));
        return p;
    }
    ObjectReader r(v, where, faults);
    checkOwnId(r, index);
    p.id = static_cast<std::int32_t>(index);
    if (auto name = readLocalText(r, "name"))
        p.name = std::move(*name);
    const auto minutes = r.integer("growthMinutes");
    const auto seconds = r.integer("growthSeconds");
    // The total is judged only when both parts were read, as a default in place of one could raise
    // a false fault. Both are stored first because growthTime() works from the plant's own fields.
    // The total is held in 64 bits, so one too large for 32 can still be shown in the message.
    if (minutes && seconds) {
        p.growthMinutes = *minutes;
        p.growthSeconds = *seconds;
        const std::int64_t total = p.growthTime();
        if (total < 1)
            faults.add(r.at("growthMinutes") + ", growthSeconds",
                       "the growth time is 0 s; a plant must take at least 1 second");
        else if (total > kInt32Max)
            faults.add(r.at("growthMinutes") + ", growthSeconds", "the growth time of " +
                                                                      text::formatInt(total) +
                                                                      " s does not fit in 32 bits");
    }
    if (const auto life = r.number("fullLife")) {
        // Withering is life <= 1: a full life of 1 or less is born withered.
        if (*life <= 1.0f)
            r.fault("fullLife", "must be more than 1, got " + describe(*v.find("fullLife")));
        else
            p.fullLife = *life;
    }
    if (const auto f = r.amount("waterUse"))
        p.waterUse = *f;
    if (const auto f = r.amount("wateringTimerStart"))
        p.wateringTimerStart = *f;
    if (const auto f = r.number("lifeFactorStart"))
        p.lifeFactorStart = *f;
    if (const auto f = r.amount("experience"))
        p.experience = *f;
    if (const auto n = r.integer("harvestCount"))
        p.harvestCount = *n;
    if (const auto n = r.integer("requiredLevel", 1, kTopLevel))
        p.requiredLevel = *n;
    const auto ripe = r.flag("hasRipePhase");
    if (ripe)
        p.hasRipePhase = *ripe;
    // The list is fetched even when hasRipePhase could not be read, so a missing or mistyped list
    // is still reported. Its length cannot be judged without the flag, so the pictures are then
    // left unread.
    if (const json* list = r.list("phasePictures"); list && ripe) {
        // Without a ripe phase the slot at index 3 is not written. A list of the wrong length is
        // refused whole, because there is no telling which phase was left out or added.
        const std::size_t wanted = *ripe ? 4 : 3;
        if (list->size() != wanted) {
            r.fault("phasePictures",
                    "expected " + text::formatInt(static_cast<std::int64_t>(wanted)) +
                        (*ripe ? " pictures (phases 1 to 4)"
                               : " pictures (phases 1 to 3, no ripe phase)") +
                        ", got " + text::formatInt(static_cast<std::int64_t>(list->size())));
        } else {
            for (std::size_t i = 0; i < wanted; ++i) {
                // The same path names the picture in a reading fault and later in the art check.
                const std::string at = indexed(r.at("phasePictures"), i);
                if (auto name = asPicture((*list)[i], at, faults)) {
                    pictures.emplace_back(at, *name);
                    p.phasePictures[i] = std::move(*name);
                }
            }
        }
    }
    if (auto name = r.picture("witheredPicture")) {
        pictures.emplace_back(r.at("witheredPicture"), *name);
        p.witheredPicture = std::move(*name);
    }
    return p;
}

// An entry of a per-plant list names the plant of its own index. Without a readable plant
// list there is nothing to compare with, and no point in a fault per entry.
void checkPlantId(ObjectReader& r, std::size_t index, bool plantsRead, std::size_t plantCount) {
    // The lower limit is the smallest 32-bit value so that a negative id gets through to the
    // message below about a plant that does not exist.
    const auto id = r.integer("plantId", std::numeric_limits<std::int32_t>::min());
    if (!id || !plantsRead)
        return;
    // Existence is tested before position. With 5 plants, entry 2 naming plant 7 is told that it
    // does not exist, and naming plant 3 that 2 was expected. Entries beyond the plant list fail
    // one of the two tests for whatever id they give: entry 5 cannot name plant 5, and any
    // existing plant is not its own.
    const std::string got = text::formatInt(*id);
    if (*id < 0 || static_cast<std::size_t>(*id) >= plantCount)
        r.fault("plantId", "names plant " + got + ", which does not exist");
    else if (static_cast<std::size_t>(*id) != index)
        r.fault("plantId", "expected " + text::formatInt(static_cast<std::int64_t>(index)) +
                               " (entries are listed by plant id), got " + got);
}

// Lists shorter than the plant list leave plants without an entry.
void checkCoverage(std::string_view list, std::size_t entries, const std::vector<PlantKind>& plants,
                   Faults& faults) {
    // With 3 entries for 5 plants, plants 3 and 4 each get a message. A list as long as the plants
    // or longer adds none, and neither does an unread plant list, which arrives here empty.
    for (std::size_t id = entries; id < plants.size(); ++id)
        faults.addTop(std::string(list) + ": no entry for " + plantLabel(plants, id));
}

// Gives one seed per entry of the list, so a position in the result stays a plant id even when an
// entry is faulty.
std::vector<SeedEntry> readSeeds(const json& list, const std::vector<PlantKind>& plants,
                                 bool plantsRead, Faults& faults, PictureList& pictures) {
    std::vector<SeedEntry> seeds;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& v = list[i];
        // A seed has no name of its own, so messages borrow the Spanish name of the plant at the
        // same index, when there is one.
        std::string where = indexed("seeds", i);
        if (i < plants.size() && !plants[i].name.es.empty())
            where += " (" + inQuotes(plants[i].name.es) + ")";
        SeedEntry s;
        s.plantId = static_cast<std::int32_t>(i);
        if (!v.is_object()) {
            faults.add(where, "expected an object, got " + describe(v));
            // A placeholder carrying only the plant id keeps the entries after it in their places.
            seeds.push_back(std::move(s));
            continue;
        }
        ObjectReader r(v, where, faults);
        checkPlantId(r, i, plantsRead, plants.size());
        if (const auto p = r.price("price"))
            s.price = *p;
        if (auto name = r.picture("picture")) {
            pictures.emplace_back(r.at("picture"), *name);
            s.picture = std::move(*name);
        }
        seeds.push_back(std::move(s));
    }
    // Counts the entries in the file, readable or not, so a faulty entry is not reported a second
    // time as missing.
    checkCoverage("seeds", list.size(), plants, faults);
    return seeds;
}

LevelTitles readLevelTitles(const json& v, Faults& faults) {
    LevelTitles t;
    ObjectReader r(v, "levelTitles", faults);
    readTitles(r, "es", t.es);
    readTitles(r, "en", t.en);
    return t;
}

Tuning readTuning(const json& v, Faults& faults) {
    Tuning t;
    ObjectReader r(v, "tuning", faults);
    // The dearest pot is bought with 21 owned: 21 * factor * 20 must fit in 32 bits.
    constexpr std::int64_t kLastPotSteps = std::int64_t{kPotCount - 1} * (kPotCount - 2);
    // Integer division rounds down to the largest factor that fits. With 22 pots the steps are 21
    // x 20 = 420, so the limit is 5113056: times 420 that is 2147483520, while one more would pass
    // 2147483647.
    if (const auto n = r.integer("potPriceFactor", 0, kInt32Max / kLastPotSteps))
        t.potPriceFactor = *n;
    if (const auto f = r.amount("fertiliserPricePerPoint"))
        t.fertiliserPricePerPoint = *f;
    if (const json* slider = r.object("fertiliserSlider"))
        t.fertiliserSlider = readSlider(*slider, r.at("fertiliserSlider"), faults);
    if (const auto f = r.number("rowSmoothing")) {
        if (*f <= 0.0f)
            r.fault("rowSmoothing", "must be more than 0 (or the row never moves), got " +
                                        describe(*v.find("rowSmoothing")));
        else
            t.rowSmoothing = *f;
    }
    // The full 32-bit range is accepted at first so that any other whole number, negative ones
    // included, gets the message that explains the rule. Nothing is stored, as 0 is the only value
    // allowed.
    if (const auto n = r.integer("firstPosition", std::numeric_limits<std::int32_t>::min())) {
        if (*n != 0)
            r.fault("firstPosition",
                    "must be 0 (a new game starts at its first pot), got " + text::formatInt(*n));
    }
    // The row refreshes its pots once its countdown is below -1.1: a start value down to
    // -1.2 lets the first refresh come at the first frame, so a restored pot shows its plant
    // and decorations as the scene opens. Lower would only hide a mistake.
    if (const auto f = r.number("firstRefreshDelay")) {
        // The bound itself passes, as the comparison is strict. There is no upper limit here; a
        // larger value only makes the first refresh come later.
        if (*f < kEarliestFirstRefresh)
            r.fault("firstRefreshDelay",
                    "must be -1.2 or more (-1.2 refreshes the pots at the first frame), got " +
                        describe(*v.find("firstRefreshDelay")));
        else
            t.firstRefreshDelay = *f;
    }
    if (const auto f = r.amount("potSaveCountdown"))
        t.potSaveCountdown = *f;
    if (const json* list = r.list("potColours")) {
        // The lower limit also protects the remainder taken below, which would divide by zero for
        // an empty palette. More colours than pots are refused because the extra ones would not be
        // used.
        if (list->empty() || list->size() > static_cast<std::size_t>(kPotCount)) {
            r.fault("potColours", "expected 1 to 22 colours (cycled over the 22 pots), got " +
                                      text::formatInt(static_cast<std::int64_t>(list->size())));
        } else {
            std::vector<Colour> palette;
            for (std::size_t i = 0; i < list->size(); ++i) {
                if (const auto c =
                        asColour((*list)[i], indexed(r.at("potColours"), i), faults, false))
                    palette.push_back(*c);
            }
            // One unreadable colour would shift all those after it, so an incomplete palette is
            // dropped and potColours gets no entries.
            if (palette.size() == list->size()) {
                // Writes out one colour per pot, so a pot's index can be used directly. With 3
                // colours, pots 0, 3 and 6 share the first, and pot 21 gets it too, as 21 leaves
                // no remainder.
                for (std::int32_t pot = 0; pot < kPotCount; ++pot)
                    t.potColours.push_back(palette[static_cast<std::size_t>(pot) % palette.size()]);
            }
        }
    }
    if (const json* c = r.take("harvestColour")) {
        if (const auto colour = asColour(*c, r.at("harvestColour"), faults, true))
            t.harvestColour = *colour;
    }
    // Each grant is read separately: one that fails keeps its default and does not stop the others
    // from being checked.
    if (const json* grants = r.object("grants")) {
        ObjectReader g(*grants, r.at("grants"), faults);
        if (const auto n = g.integer("gold"))
            t.grants.gold = *n;
        if (const auto n = g.integer("leaves"))
            t.grants.leaves = *n;
        if (const auto n = g.integer("experience"))
            t.grants.experience = *n;
    }
    return t;
}

} // namespace greenrow::catalog
