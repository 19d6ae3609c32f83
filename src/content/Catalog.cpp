// Catalog: reading and checking data/catalog.json. Every fault is collected (a content
// author fixes them all in one pass), each naming the file, the entry, the field and what
// was wrong; nothing here throws past the loader.
//
// Sections: value readers (type checks), ObjectReader (fields, unknown fields), the entry
// readers (plants, seeds, display/items, level titles, tuning, decorations, swatches,
// purchase requests, shop, the shell's help, tutorial, privacy and gift codes), the cross
// checks, the entry points.
#include "content/Catalog.hpp"

#include "content/SoundSynth.hpp"
#include "engine/NumberText.hpp"
#include "state/Keys.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

namespace greenrow {
namespace {

using nlohmann::json;

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// Prices print as plain digits below this; the seed shop reads a price back from its text.
constexpr std::int64_t kPriceLimit = 10'000'000;
// The slider's value when the fertiliser menu first opens.
constexpr float kFertiliserFirstValue = 10.0f;
// The lowest start of the row's refresh countdown: just below its threshold of -1.1.
constexpr float kEarliestFirstRefresh = -1.2f;

std::string inQuotes(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

// The offending value as written in the file (short forms for objects and lists).
std::string describe(const json& v) {
    switch (v.type()) {
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "a list";
    case json::value_t::discarded:
        return "nothing";
    default:
        return v.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

class Faults {
public:
    explicit Faults(std::string_view label) : label_(label) {}
    void add(const std::string& where, const std::string& what) {
        messages_.push_back(label_ + ": " + where + ": " + what);
    }
    void addTop(const std::string& what) { messages_.push_back(label_ + ": " + what); }
    bool empty() const { return messages_.empty(); }
    std::vector<std::string> take() { return std::move(messages_); }

private:
    std::string label_;
    std::vector<std::string> messages_;
};

// ---- value readers: each checks one JSON value and reports at `where` -------------------

std::optional<std::int64_t> asWhole(const json& v, const std::string& where, Faults& faults) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(u);
    } else if (v.is_number_integer()) {
        return v.get<std::int64_t>();
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // 12.0 is a whole number too; the bound keeps the conversion defined.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e18)
            return static_cast<std::int64_t>(d);
    }
    faults.add(where, "expected a whole number, got " + describe(v));
    return std::nullopt;
}

std::optional<float> asNumber(const json& v, const std::string& where, Faults& faults) {
    if (!v.is_number()) {
        faults.add(where, "expected a number, got " + describe(v));
        return std::nullopt;
    }
    const auto f = static_cast<float>(v.get<double>());
    if (!std::isfinite(f)) {
        faults.add(where, "too large for a 32-bit float, got " + describe(v));
        return std::nullopt;
    }
    return f;
}

std::optional<std::string> asText(const json& v, const std::string& where, Faults& faults) {
    if (!v.is_string()) {
        faults.add(where, "expected text, got " + describe(v));
        return std::nullopt;
    }
    auto s = v.get<std::string>();
    if (s.empty()) {
        faults.add(where, "must not be empty");
        return std::nullopt;
    }
    return s;
}

// Picture names become file names (data/art/<name>.svg), so they stay plain.
std::optional<std::string> asPicture(const json& v, const std::string& where, Faults& faults) {
    auto s = asText(v, where, faults);
    if (!s)
        return std::nullopt;
    for (const char c : *s) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) {
            faults.add(where,
                       inQuotes(*s) + " is not a picture name (letters, digits, '_' and '-')");
            return std::nullopt;
        }
    }
    return s;
}

std::string rangeText(std::int64_t lo, std::int64_t hi) {
    if (hi == kInt32Max)
        return lo == 0 ? "must not be negative" : "must be at least " + text::formatInt(lo);
    return "must be from " + text::formatInt(lo) + " to " + text::formatInt(hi);
}

std::optional<std::int32_t> asInt(const json& v, const std::string& where, Faults& faults,
                                  std::int64_t lo, std::int64_t hi) {
    const auto w = asWhole(v, where, faults);
    if (!w)
        return std::nullopt;
    if (*w < lo || *w > hi) {
        faults.add(where, rangeText(lo, hi) + ", got " + describe(v));
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*w);
}

// A whole amount of money that prints without an exponent.
std::optional<std::int32_t> asPrice(const json& v, const std::string& where, Faults& faults) {
    const auto w = asWhole(v, where, faults);
    if (!w)
        return std::nullopt;
    if (*w < 0 || *w >= kPriceLimit) {
        faults.add(where, (*w < 0 ? std::string("must not be negative")
                                  : "must be below " + text::formatInt(kPriceLimit)) +
                              ", got " + describe(v));
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*w);
}

std::optional<Colour> asColour(const json& v, const std::string& where, Faults& faults,
                               bool alphaAllowed) {
    const char* expected = alphaAllowed ? "expected a list of 3 or 4 numbers (red, green, blue "
                                          "and optionally alpha, each 0 to 1), got "
                                        : "expected a list of 3 numbers (red, green, blue, each "
                                          "0 to 1), got ";
    if (!v.is_array() || v.size() < 3 || v.size() > (alphaAllowed ? 4u : 3u)) {
        std::string got = describe(v);
        if (v.is_array())
            got += " of " + text::formatInt(static_cast<std::int64_t>(v.size()));
        faults.add(where, expected + got);
        return std::nullopt;
    }
    std::array<float, 4> c = {1.0f, 1.0f, 1.0f, 1.0f};
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string at = where + "[" + text::formatInt(static_cast<std::int64_t>(i)) + "]";
        const auto f = asNumber(v[i], at, faults);
        if (!f) {
            ok = false;
        } else if (*f < 0.0f || *f > 1.0f) {
            faults.add(at, "must be from 0 to 1, got " + describe(v[i]));
            ok = false;
        } else {
            c[i] = *f;
        }
    }
    if (!ok)
        return std::nullopt;
    return Colour{c[0], c[1], c[2], c[3]};
}

// A sound the game plays by name: it must be one the game can make.
std::optional<std::string> asSound(const json& v, const std::string& where, Faults& faults) {
    auto s = asText(v, where, faults);
    if (!s)
        return std::nullopt;
    const auto names = soundNames();
    if (std::find(names.begin(), names.end(), *s) == names.end()) {
        faults.add(where, inQuotes(*s) + " is not one of the game's sounds");
        return std::nullopt;
    }
    return s;
}

std::optional<glm::vec3> asPosition(const json& v, const std::string& where, Faults& faults) {
    if (!v.is_array() || v.size() != 3) {
        std::string got = describe(v);
        if (v.is_array())
            got += " of " + text::formatInt(static_cast<std::int64_t>(v.size()));
        faults.add(where, "expected a list of 3 numbers (x, y, z), got " + got);
        return std::nullopt;
    }
    glm::vec3 p{0.0f};
    bool ok = true;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string at = where + "[" + text::formatInt(static_cast<std::int64_t>(i)) + "]";
        if (const auto f = asNumber(v[i], at, faults))
            p[static_cast<glm::length_t>(i)] = *f;
        else
            ok = false;
    }
    if (!ok)
        return std::nullopt;
    return p;
}

// ---- ObjectReader -----------------------------------------------------------------------

// Reads the fields of one JSON object. Fields never taken are reported as unknown when the
// reader finishes, which catches misspelt names that would otherwise be silently ignored.
class ObjectReader {
public:
    ObjectReader(const json& object, std::string where, Faults& faults)
        : object_(object), where_(std::move(where)), faults_(faults) {}
    ObjectReader(const ObjectReader&) = delete;
    ObjectReader& operator=(const ObjectReader&) = delete;
    ~ObjectReader() {
        try {
            for (const auto& [key, value] : object_.items()) {
                if (taken_.count(key) == 0)
                    faults_.add(at(key), "unknown field");
            }
        } catch (...) {
            // Out of memory while reporting: the other faults still stand.
        }
    }

    std::string at(std::string_view key) const {
        return where_.empty() ? std::string(key) : where_ + "." + std::string(key);
    }
    void fault(std::string_view key, const std::string& what) { faults_.add(at(key), what); }
    Faults& faults() { return faults_; }
    bool has(std::string_view key) const { return object_.find(key) != object_.end(); }

    // The field, or null with a fault when it is missing.
    const json* take(std::string_view key) {
        taken_.emplace(key);
        const auto it = object_.find(key);
        if (it == object_.end()) {
            faults_.add(at(key), "missing");
            return nullptr;
        }
        return &*it;
    }
    std::optional<std::int32_t> integer(std::string_view key, std::int64_t lo = 0,
                                        std::int64_t hi = kInt32Max) {
        const json* v = take(key);
        return v ? asInt(*v, at(key), faults_, lo, hi) : std::nullopt;
    }
    std::optional<float> number(std::string_view key) {
        const json* v = take(key);
        return v ? asNumber(*v, at(key), faults_) : std::nullopt;
    }
    // A number that must not be negative (times, rates, amounts).
    std::optional<float> amount(std::string_view key) {
        const auto f = number(key);
        if (f && *f < 0.0f) {
            fault(key, "must not be negative, got " + describe(*object_.find(key)));
            return std::nullopt;
        }
        return f;
    }
    std::optional<std::string> text(std::string_view key) {
        const json* v = take(key);
        return v ? asText(*v, at(key), faults_) : std::nullopt;
    }
    std::optional<std::string> picture(std::string_view key) {
        const json* v = take(key);
        return v ? asPicture(*v, at(key), faults_) : std::nullopt;
    }
    std::optional<std::int32_t> price(std::string_view key) {
        const json* v = take(key);
        return v ? asPrice(*v, at(key), faults_) : std::nullopt;
    }
    std::optional<bool> flag(std::string_view key) {
        const json* v = take(key);
        if (!v)
            return std::nullopt;
        if (!v->is_boolean()) {
            fault(key, "expected true or false, got " + describe(*v));
            return std::nullopt;
        }
        return v->get<bool>();
    }
    // A nested object or list, or null with a fault.
    const json* object(std::string_view key) { return ofType(key, true); }
    const json* list(std::string_view key) { return ofType(key, false); }

private:
    const json* ofType(std::string_view key, bool wantObject) {
        const json* v = take(key);
        if (!v)
            return nullptr;
        if (wantObject ? !v->is_object() : !v->is_array()) {
            fault(key, std::string(wantObject ? "expected an object" : "expected a list") +
                           ", got " + describe(*v));
            return nullptr;
        }
        return v;
    }

    const json& object_;
    std::string where_;
    Faults& faults_;
    std::set<std::string, std::less<>> taken_;
};

std::string indexed(std::string_view list, std::size_t i) {
    return std::string(list) + "[" + text::formatInt(static_cast<std::int64_t>(i)) + "]";
}

// "plants[3] ("Rosa")": the entry by index and, when it has a readable name, by name.
std::string entryName(std::string_view list, std::size_t i, const json& entry) {
    std::string where = indexed(list, i);
    if (entry.is_object()) {
        const auto name = entry.find("name");
        if (name != entry.end() && name->is_object()) {
            const auto es = name->find("es");
            if (es != name->end() && es->is_string() && !es->get_ref<const std::string&>().empty())
                where += " (" + inQuotes(es->get_ref<const std::string&>()) + ")";
        }
    }
    return where;
}

// "purchases[1] ("leavesForMoney")": an entry by index and, when readable, by the plain text
// of one of its fields.
std::string namedEntry(std::string_view list, std::size_t i, const json& entry,
                       std::string_view field) {
    std::string where = indexed(list, i);
    if (entry.is_object()) {
        const auto name = entry.find(field);
        if (name != entry.end() && name->is_string() &&
            !name->get_ref<const std::string&>().empty())
            where += " (" + inQuotes(name->get_ref<const std::string&>()) + ")";
    }
    return where;
}

// {"es": text, "en": text}, neither missing nor empty: the player may choose either.
std::optional<LocalText> asLocalText(const json& v, const std::string& where, Faults& faults) {
    if (!v.is_object()) {
        faults.add(where, "expected an object, got " + describe(v));
        return std::nullopt;
    }
    ObjectReader names(v, where, faults);
    auto es = names.text("es");
    auto en = names.text("en");
    if (!es || !en)
        return std::nullopt;
    return LocalText{std::move(*es), std::move(*en)};
}

std::optional<LocalText> readLocalText(ObjectReader& r, std::string_view key) {
    const json* v = r.take(key);
    return v ? asLocalText(*v, r.at(key), r.faults()) : std::nullopt;
}

// Each picture with the field it came from, for the art check at the end.
using PictureList = std::vector<std::pair<std::string, std::string>>; // where, name

// ---- entry readers ----------------------------------------------------------------------

// Plants and decorations are looked up by index, so each `id` must be its own index.
void checkOwnId(ObjectReader& r, std::size_t index) {
    if (const auto id = r.integer("id", std::numeric_limits<std::int32_t>::min())) {
        if (static_cast<std::size_t>(*id) != index || *id < 0)
            r.fault("id", "expected " + text::formatInt(static_cast<std::int64_t>(index)) +
                              " (ids run from 0 and equal the entry's index), got " +
                              text::formatInt(*id));
    }
}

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
    if (const json* list = r.list("phasePictures"); list && ripe) {
        const std::size_t wanted = *ripe ? 4 : 3;
        if (list->size() != wanted) {
            r.fault("phasePictures",
                    "expected " + text::formatInt(static_cast<std::int64_t>(wanted)) +
                        (*ripe ? " pictures (phases 1 to 4)"
                               : " pictures (phases 1 to 3, no ripe phase)") +
                        ", got " + text::formatInt(static_cast<std::int64_t>(list->size())));
        } else {
            for (std::size_t i = 0; i < wanted; ++i) {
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
    const auto id = r.integer("plantId", std::numeric_limits<std::int32_t>::min());
    if (!id || !plantsRead)
        return;
    const std::string got = text::formatInt(*id);
    if (*id < 0 || static_cast<std::size_t>(*id) >= plantCount)
        r.fault("plantId", "names plant " + got + ", which does not exist");
    else if (static_cast<std::size_t>(*id) != index)
        r.fault("plantId", "expected " + text::formatInt(static_cast<std::int64_t>(index)) +
                               " (entries are listed by plant id), got " + got);
}

std::string plantLabel(const std::vector<PlantKind>& plants, std::size_t id) {
    std::string s = "plant " + text::formatInt(static_cast<std::int64_t>(id));
    if (id < plants.size() && !plants[id].name.es.empty())
        s += " (" + inQuotes(plants[id].name.es) + ")";
    return s;
}

// Lists shorter than the plant list leave plants without an entry.
void checkCoverage(std::string_view list, std::size_t entries, const std::vector<PlantKind>& plants,
                   Faults& faults) {
    for (std::size_t id = entries; id < plants.size(); ++id)
        faults.addTop(std::string(list) + ": no entry for " + plantLabel(plants, id));
}

std::vector<SeedEntry> readSeeds(const json& list, const std::vector<PlantKind>& plants,
                                 bool plantsRead, Faults& faults, PictureList& pictures) {
    std::vector<SeedEntry> seeds;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& v = list[i];
        std::string where = indexed("seeds", i);
        if (i < plants.size() && !plants[i].name.es.empty())
            where += " (" + inQuotes(plants[i].name.es) + ")";
        SeedEntry s;
        s.plantId = static_cast<std::int32_t>(i);
        if (!v.is_object()) {
            faults.add(where, "expected an object, got " + describe(v));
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
    checkCoverage("seeds", list.size(), plants, faults);
    return seeds;
}

std::vector<SaleEntry> readSaleEntries(std::string_view listName, const json& list,
                                       const std::vector<PlantKind>& plants, bool plantsRead,
                                       Faults& faults, PictureList& pictures) {
    std::vector<SaleEntry> entries;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& v = list[i];
        const std::string where = entryName(listName, i, v);
        SaleEntry e;
        e.plantId = static_cast<std::int32_t>(i);
        if (!v.is_object()) {
            faults.add(where, "expected an object, got " + describe(v));
            entries.push_back(std::move(e));
            continue;
        }
        ObjectReader r(v, where, faults);
        checkPlantId(r, i, plantsRead, plants.size());
        if (auto name = readLocalText(r, "name"))
            e.name = std::move(*name);
        if (const auto p = r.price("salePrice"))
            e.salePrice = *p;
        if (auto name = r.picture("picture")) {
            pictures.emplace_back(r.at("picture"), *name);
            e.picture = std::move(*name);
        }
        entries.push_back(std::move(e));
    }
    checkCoverage(listName, list.size(), plants, faults);
    return entries;
}

// Two entries of one list may not share a name in either language: the player tells kinds
// apart by name alone.
template <typename Entry>
void checkUniqueNames(std::string_view listName, const std::vector<Entry>& entries,
                      Faults& faults) {
    for (const auto lang : {&LocalText::es, &LocalText::en}) {
        std::map<std::string, std::size_t> seen;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string& name = entries[i].name.*lang;
            if (name.empty())
                continue;
            const auto [it, fresh] = seen.emplace(name, i);
            if (!fresh)
                faults.add(indexed(listName, i) + " (" + inQuotes(entries[i].name.es) + ").name." +
                               (lang == &LocalText::es ? "es" : "en"),
                           inQuotes(name) + " is already the name of " +
                               indexed(listName, it->second));
        }
    }
}

void readTitles(ObjectReader& r, std::string_view lang,
                std::array<std::string, kLevelBands>& titles) {
    const json* list = r.list(lang);
    if (!list)
        return;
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
        const auto [it, fresh] = seen.emplace(*title, i);
        if (!fresh)
            r.faults().add(at, inQuotes(*title) + " is already the title of " +
                                   indexed(r.at(lang), it->second));
        titles[i] = std::move(*title);
    }
}

LevelTitles readLevelTitles(const json& v, Faults& faults) {
    LevelTitles t;
    ObjectReader r(v, "levelTitles", faults);
    readTitles(r, "es", t.es);
    readTitles(r, "en", t.en);
    return t;
}

FertiliserSlider readSlider(const json& v, const std::string& where, Faults& faults) {
    FertiliserSlider s;
    ObjectReader r(v, where, faults);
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

Tuning readTuning(const json& v, Faults& faults) {
    Tuning t;
    ObjectReader r(v, "tuning", faults);
    // The dearest pot is bought with 21 owned: 21 * factor * 20 must fit in 32 bits.
    constexpr std::int64_t kLastPotSteps = std::int64_t{kPotCount - 1} * (kPotCount - 2);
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
    if (const auto n = r.integer("firstPosition", std::numeric_limits<std::int32_t>::min())) {
        if (*n != 0)
            r.fault("firstPosition",
                    "must be 0 (a new game starts at its first pot), got " + text::formatInt(*n));
    }
    // The row refreshes its pots once its countdown is below -1.1: a start value down to
    // -1.2 lets the first refresh come at the first frame, so a restored pot shows its plant
    // and decorations as the scene opens. Lower would only hide a mistake.
    if (const auto f = r.number("firstRefreshDelay")) {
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
            if (palette.size() == list->size()) {
                for (std::int32_t pot = 0; pot < kPotCount; ++pot)
                    t.potColours.push_back(palette[static_cast<std::size_t>(pot) % palette.size()]);
            }
        }
    }
    if (const json* c = r.take("harvestColour")) {
        if (const auto colour = asColour(*c, r.at("harvestColour"), faults, true))
            t.harvestColour = *colour;
    }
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

Decoration readDecoration(const json& v, std::size_t index, Faults& faults, PictureList& pictures) {
    Decoration d;
    d.id = static_cast<std::int32_t>(index);
    const std::string where = entryName("decorations", index, v);
    if (!v.is_object()) {
        faults.add(where, "expected an object, got " + describe(v));
        return d;
    }
    ObjectReader r(v, where, faults);
    checkOwnId(r, index);
    if (auto name = readLocalText(r, "name"))
        d.name = std::move(*name);
    if (const auto n = r.integer("level", 1, kTopLevel))
        d.level = *n;
    if (const auto f = r.amount("fame"))
        d.fame = *f;
    if (const auto p = r.price("price"))
        d.price = *p;
    if (auto name = r.picture("picture")) {
        pictures.emplace_back(r.at("picture"), *name);
        d.picture = std::move(*name);
    }
    if (const json* c = r.take("colour")) {
        if (const auto colour = asColour(*c, r.at("colour"), faults, true))
            d.colour = *colour;
    }
    return d;
}

// A list of swatches, from `fewest` to `most` colours.
std::vector<Colour> readSwatches(ObjectReader& r, std::string_view key, std::size_t fewest,
                                 std::size_t most) {
    std::vector<Colour> swatches;
    const json* list = r.list(key);
    if (!list)
        return swatches;
    if (list->size() < fewest || list->size() > most) {
        r.fault(key, "expected " + text::formatInt(static_cast<std::int64_t>(fewest)) + " to " +
                         text::formatInt(static_cast<std::int64_t>(most)) + " swatches, got " +
                         text::formatInt(static_cast<std::int64_t>(list->size())));
        return swatches;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (const auto c = asColour((*list)[i], indexed(r.at(key), i), r.faults(), true))
            swatches.push_back(*c);
    }
    return swatches;
}

// A request as read, with where it came from for the cross checks.
struct ReadRequest {
    std::string where;
    std::optional<PurchaseRequest> request; // empty when a field did not read
};

ReadRequest readPurchase(const json& v, std::size_t index, Faults& faults) {
    ReadRequest out{namedEntry("purchases", index, v, "id"), std::nullopt};
    if (!v.is_object()) {
        faults.add(out.where, "expected an object, got " + describe(v));
        return out;
    }
    ObjectReader r(v, out.where, faults);
    PurchaseRequest q;
    bool ok = true;
    auto need = [&ok](const auto& value) {
        ok = ok && value.has_value();
        return value.has_value();
    };
    if (auto id = r.text("id"); need(id))
        q.id = std::move(*id);
    if (const auto p = r.price("price"); need(p))
        q.price = *p;
    if (auto m = readLocalText(r, "message"); need(m))
        q.message = std::move(*m);
    if (const auto t = r.integer("typeMoney", 0, 1); need(t))
        q.typeMoney = *t;
    if (const auto a = r.flag("always"); need(a))
        q.always = *a;
    if (auto key = r.text("saveDate"); need(key))
        q.saveDate = std::move(*key);
    const json* effect = r.object("effect");
    ok = ok && effect != nullptr;
    if (effect) {
        ObjectReader e(*effect, r.at("effect"), faults);
        const auto kind = e.text("kind");
        if (!kind) {
            ok = false;
            if (e.has("amount"))
                e.take("amount"); // its rule depends on the kind
        } else if (*kind == "leaves" || *kind == "money") {
            q.effect = *kind == "leaves" ? PurchaseRequest::Effect::Leaves
                                         : PurchaseRequest::Effect::Money;
            if (const auto n = e.integer("amount", 1); need(n))
                q.amount = *n;
        } else if (*kind == "premiumPalette") {
            q.effect = PurchaseRequest::Effect::PremiumPalette;
            if (e.has("amount")) {
                e.take("amount");
                e.fault("amount", "only a leaves or money effect has an amount");
                ok = false;
            }
        } else {
            e.fault("kind", "expected \"leaves\", \"money\" or \"premiumPalette\", got " +
                                describe(*effect->find("kind")));
            ok = false;
            if (e.has("amount"))
                e.take("amount");
        }
    }
    if (!ok)
        return out;
    // Once bought, a one-time request runs its effect again at every press and charges
    // nothing: a grant there would be free money for ever.
    if (!q.always && q.effect != PurchaseRequest::Effect::PremiumPalette)
        r.fault("always", std::string("a one-time request re-runs its effect free on every press "
                                      "once bought, so it may not grant ") +
                              (q.effect == PurchaseRequest::Effect::Leaves ? "leaves" : "money") +
                              "; make it always true");
    out.request = std::move(q);
    return out;
}

const char* currencyName(std::int32_t typeMoney, std::int64_t count) {
    if (typeMoney == 0)
        return "money";
    return count == 1 ? "leaf" : "leaves";
}

std::string amountText(std::int64_t count, std::int32_t typeMoney) {
    return text::formatInt(count) + " " + currencyName(typeMoney, count);
}

// The currency a request gives, in TypeMoney's numbering; -1 for no currency.
std::int32_t givenCurrency(const PurchaseRequest& q) {
    switch (q.effect) {
    case PurchaseRequest::Effect::Money:
        return 0;
    case PurchaseRequest::Effect::Leaves:
        return 1;
    case PurchaseRequest::Effect::PremiumPalette:
        break;
    }
    return -1;
}

// A stand's plant key ("ExibidorPlanta" + n) for one of the file's stands.
bool isStandKey(std::string_view text, std::size_t standCount) {
    for (std::size_t s = 0; s < standCount; ++s) {
        if (text == keys::exibidorPlanta(static_cast<std::int32_t>(s)))
            return true;
    }
    return false;
}

// The keys of the one-time records, the exchanges and the premium palette, checked across
// the requests (and against the stands, whose plant keys are named by the file too).
void checkPurchases(const std::vector<ReadRequest>& read, std::size_t standCount, Faults& faults) {
    std::map<std::string, std::size_t> ids;
    std::map<std::string, std::size_t> saveDates;
    std::optional<std::size_t> premium;
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!read[i].request)
            continue;
        const PurchaseRequest& q = *read[i].request;
        const std::string& where = read[i].where;
        if (const auto [it, fresh] = ids.emplace(q.id, i); !fresh)
            faults.add(where + ".id",
                       inQuotes(q.id) + " is already the id of " + read[it->second].where);
        if (isStandKey(q.saveDate, standCount))
            faults.add(where + ".saveDate", inQuotes(q.saveDate) +
                                                " is the key of a stand's plant; choose a key "
                                                "of the request's own");
        else if (keys::shapedLikeGameKey(q.saveDate))
            faults.add(where + ".saveDate", inQuotes(q.saveDate) +
                                                " is shaped like a stored key of the game; "
                                                "choose a key of the request's own");
        else if (const auto [it, fresh] = saveDates.emplace(q.saveDate, i); !fresh)
            faults.add(where + ".saveDate",
                       inQuotes(q.saveDate) + " is already the key of " + read[it->second].where);
        if (q.effect == PurchaseRequest::Effect::PremiumPalette) {
            if (premium)
                faults.add(where + ".effect", "the premium palette is already unlocked by " +
                                                  read[*premium].where +
                                                  "; exactly one request may unlock it");
            else
                premium = i;
        }
    }
    const bool allRead = std::all_of(read.begin(), read.end(),
                                     [](const ReadRequest& q) { return q.request.has_value(); });
    if (!premium && allRead)
        faults.addTop("purchases: no request unlocks the premium palette (an effect of kind "
                      "\"premiumPalette\"); exactly one must");

    // Exchanges: a request that pays `price` in one currency for `amount` of a currency.
    // Buying A then B comes back to A's currency with amountA * amountB / (priceA * priceB)
    // times what was spent, so a round trip gains when amountA * amountB > priceA * priceB.
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!read[i].request || givenCurrency(*read[i].request) < 0)
            continue;
        const PurchaseRequest& a = *read[i].request;
        if (givenCurrency(a) == a.typeMoney) {
            if (a.amount > a.price)
                faults.add(read[i].where + ".effect",
                           "gives " + amountText(a.amount, a.typeMoney) + " for " +
                               amountText(a.price, a.typeMoney) + "; a purchase must not gain");
            continue;
        }
        for (std::size_t j = i + 1; j < read.size(); ++j) {
            if (!read[j].request || givenCurrency(*read[j].request) < 0)
                continue;
            const PurchaseRequest& b = *read[j].request;
            if (b.typeMoney != givenCurrency(a) || givenCurrency(b) != a.typeMoney)
                continue;
            const std::int64_t back = std::int64_t{a.amount} * b.amount;
            const std::int64_t spent = std::int64_t{a.price} * b.price;
            if (back <= spent)
                continue;
            const bool leavesFirst = a.typeMoney != 0;
            faults.add(
                read[i].where + ", " + read[j].where,
                std::string("a round trip ") +
                    (leavesFirst ? "leaves -> money -> leaves" : "money -> leaves -> money") +
                    " gains: " + amountText(a.price, a.typeMoney) + " buy " +
                    amountText(a.amount, givenCurrency(a)) + ", " +
                    amountText(b.price, b.typeMoney) + " buy " +
                    amountText(b.amount, givenCurrency(b)) + " (" + text::formatInt(a.amount) +
                    " x " + text::formatInt(b.amount) + " > " + text::formatInt(a.price) + " x " +
                    text::formatInt(b.price) + "); make it lose");
        }
    }
}

CustomerFigure readCustomer(const json& v, std::size_t index, Faults& faults,
                            PictureList& pictures) {
    CustomerFigure f;
    const std::string where = namedEntry("shop.customers", index, v, "name");
    if (!v.is_object()) {
        faults.add(where, "expected an object, got " + describe(v));
        return f;
    }
    ObjectReader r(v, where, faults);
    if (auto name = r.text("name"))
        f.name = std::move(*name);
    if (auto name = r.picture("picture")) {
        pictures.emplace_back(r.at("picture"), *name);
        f.picture = std::move(*name);
    }
    if (const auto t = r.number("waitTime")) {
        if (*t <= kOfferSeconds)
            r.fault("waitTime", "must be more than 3 (the offer shows once the countdown drops "
                                "below 3), got " +
                                    describe(*v.find("waitTime")));
        else
            f.waitTime = *t;
    }
    if (const auto n = r.integer("chance", 1))
        f.chance = *n;
    if (const auto speed = r.number("speed")) {
        if (*speed <= 0.0f || *speed >= kFastestWalk)
            r.fault("speed", "must be more than 0 and below 3 (faster, a capped frame steps "
                             "past a point's 0.5 radius), got " +
                                 describe(*v.find("speed")));
        else
            f.speed = *speed;
    }
    if (const json* sound = r.take("buySound")) {
        if (auto name = asSound(*sound, r.at("buySound"), faults))
            f.buySound = std::move(*name);
    }
    if (const json* list = r.list("offerSounds")) {
        if (list->empty())
            r.fault("offerSounds", "expected at least one offer sound, got none");
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (auto name = asSound((*list)[i], indexed(r.at("offerSounds"), i), faults))
                f.offerSounds.push_back(std::move(*name));
        }
    }
    return f;
}

ShopLayout readShop(const json& v, Faults& faults, PictureList& pictures) {
    ShopLayout shop;
    ObjectReader r(v, "shop", faults);
    if (const json* list = r.list("stands")) {
        if (list->empty() || list->size() > kMaxStands) {
            r.fault("stands",
                    "expected 1 to " + text::formatInt(static_cast<std::int64_t>(kMaxStands)) +
                        " stands, got " + text::formatInt(static_cast<std::int64_t>(list->size())));
        } else {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const json& entry = (*list)[i];
                const std::string where = indexed(r.at("stands"), i);
                StandPlace place;
                if (!entry.is_object()) {
                    faults.add(where, "expected an object, got " + describe(entry));
                } else {
                    ObjectReader s(entry, where, faults);
                    if (const json* p = s.take("position")) {
                        if (const auto at = asPosition(*p, s.at("position"), faults))
                            place.position = *at;
                    }
                }
                shop.stands.push_back(place);
            }
        }
    }
    if (const json* c = r.take("standColour")) {
        if (const auto colour = asColour(*c, r.at("standColour"), faults, true))
            shop.standColour = *colour;
    }
    if (const json* c = r.take("placementColour")) {
        if (const auto colour = asColour(*c, r.at("placementColour"), faults, true))
            shop.placementColour = *colour;
    }
    if (const json* list = r.list("customers")) {
        if (list->empty())
            r.fault("customers", "expected at least one customer figure, got none");
        for (std::size_t i = 0; i < list->size(); ++i)
            shop.customers.push_back(readCustomer((*list)[i], i, faults, pictures));
    }
    return shop;
}

// ---- the shell: help, tutorial, privacy, gift codes --------------------------------------

// Characters, not bytes: the parser has already refused text that is not UTF-8.
std::size_t characterCount(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The builder looks help up by id, so ids stay plain and unique.
bool isHelpId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(),
                                      [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

std::vector<HelpEntry> readHelp(const json& list, Faults& faults) {
    std::vector<HelpEntry> entries;
    if (list.empty())
        faults.add("help", "expected at least one help entry, got none");
    std::map<std::string, std::string, std::less<>> ids; // id, where it came first
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& v = list[i];
        const std::string where = namedEntry("help", i, v, "id");
        if (!v.is_object()) {
            faults.add(where, "expected an object, got " + describe(v));
            continue;
        }
        ObjectReader r(v, where, faults);
        HelpEntry e;
        if (auto id = r.text("id")) {
            if (!isHelpId(*id))
                r.fault("id", inQuotes(*id) + " is not a help id (lower-case letters and '_')");
            else if (const auto [it, fresh] = ids.emplace(*id, where); !fresh)
                r.fault("id", inQuotes(*id) + " is already the id of " + it->second);
            e.id = std::move(*id);
        }
        if (auto title = readLocalText(r, "title")) {
            for (const auto lang : {&LocalText::es, &LocalText::en}) {
                const std::size_t length = characterCount((*title).*lang);
                if (length > kLongestHelpTitle)
                    faults.add(r.at("title") + (lang == &LocalText::es ? ".es" : ".en"),
                               inQuotes((*title).*lang) + " has " +
                                   text::formatInt(static_cast<std::int64_t>(length)) +
                                   " characters; a title fits in 24");
            }
            e.title = std::move(*title);
        }
        if (auto body = readLocalText(r, "text"))
            e.text = std::move(*body);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<LocalText> readTutorial(const json& list, Faults& faults) {
    std::vector<LocalText> steps;
    if (list.size() < kFewestTutorialSteps || list.size() > kMostTutorialSteps) {
        faults.add("tutorial",
                   "expected " + text::formatInt(static_cast<std::int64_t>(kFewestTutorialSteps)) +
                       " to " + text::formatInt(static_cast<std::int64_t>(kMostTutorialSteps)) +
                       " steps, got " + text::formatInt(static_cast<std::int64_t>(list.size())));
        return steps;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto step = asLocalText(list[i], indexed("tutorial", i), faults))
            steps.push_back(std::move(*step));
    }
    return steps;
}

// Each tutorial page shows a picture of its own: one per page, in the pages' order.
std::vector<std::string> readTutorialPictures(const json& list, std::optional<std::size_t> pages,
                                              Faults& faults, PictureList& pictures) {
    std::vector<std::string> names;
    if (pages && list.size() != *pages) {
        faults.add("tutorialPictures", "expected " +
                                           text::formatInt(static_cast<std::int64_t>(*pages)) +
                                           " pictures, one per tutorial page, got " +
                                           text::formatInt(static_cast<std::int64_t>(list.size())));
        return names;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = indexed("tutorialPictures", i);
        if (auto name = asPicture(list[i], at, faults)) {
            pictures.emplace_back(at, *name);
            names.push_back(std::move(*name));
        }
    }
    return names;
}

// The link opens in the player's browser: a secure address, and one that names a host (a
// name such as "greenrow.example", optionally with ":port"), so it cannot open a local file
// or another kind of address.
bool isSecureLink(std::string_view link) {
    constexpr std::string_view kScheme = "https://";
    if (link.substr(0, kScheme.size()) != kScheme)
        return false;
    for (const char c : link) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F)
            return false; // blanks and control characters
    }
    std::string_view host = link.substr(kScheme.size());
    host = host.substr(0, host.find_first_of("/?#"));
    if (const auto colon = host.find(':'); colon != std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        host = host.substr(0, colon);
    }
    // Labels of letters, digits and '-', separated by single dots.
    bool labelEmpty = true;
    for (const char c : host) {
        if (c == '.') {
            if (labelEmpty)
                return false;
            labelEmpty = true;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '-') {
            labelEmpty = false;
        } else {
            return false;
        }
    }
    return !labelEmpty;
}

Privacy readPrivacy(const json& v, Faults& faults) {
    Privacy p;
    ObjectReader r(v, "privacy", faults);
    if (auto title = readLocalText(r, "title"))
        p.title = std::move(*title);
    if (auto body = readLocalText(r, "text"))
        p.text = std::move(*body);
    if (auto link = r.text("link")) {
        if (!isSecureLink(*link))
            r.fault("link", "expected an https:// address with a host (\"https://host/path\"), "
                            "got " +
                                inQuotes(*link));
        else
            p.link = std::move(*link);
    }
    return p;
}

// A gift code as read, with where it came from for the cross checks.
struct ReadCode {
    std::string where;
    std::optional<GiftCode> code; // empty when a field did not read
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

ReadCode readGiftCode(const json& v, std::size_t index, Faults& faults) {
    ReadCode out{namedEntry("giftCodes", index, v, "code"), std::nullopt};
    if (!v.is_object()) {
        faults.add(out.where, "expected an object, got " + describe(v));
        return out;
    }
    ObjectReader r(v, out.where, faults);
    GiftCode g;
    bool ok = true;
    if (auto code = r.text("code")) {
        // Typed codes are compared exactly: a blank at an end could never be entered.
        if (isBlank(code->front()) || isBlank(code->back())) {
            r.fault("code", "must not begin or end with a blank (a code is compared exactly as "
                            "typed), got " +
                                inQuotes(*code));
            ok = false;
        }
        g.code = std::move(*code);
    } else {
        ok = false;
    }
    const auto money = r.integer("money");
    const auto leaves = r.integer("leaves");
    if (money && leaves) {
        g.money = *money;
        g.leaves = *leaves;
        if (*money == 0 && *leaves == 0) {
            faults.add(out.where, "gives nothing; money or leaves must be more than 0");
            ok = false;
        }
    } else {
        ok = false;
    }
    if (ok)
        out.code = std::move(g);
    return out;
}

// A used code is stored under its own text, so it must not share a key with the game, a
// purchase's one-time record, a stand, or another code.
void checkGiftCodes(const std::vector<ReadCode>& codes, const std::vector<ReadRequest>& requests,
                    std::size_t standCount, Faults& faults) {
    std::map<std::string, std::string, std::less<>> seen; // code, where it came first
    for (const auto& c : codes) {
        if (!c.code)
            continue;
        const std::string& code = c.code->code;
        const std::string where = c.where + ".code";
        const auto request = std::find_if(requests.begin(), requests.end(), [&code](const auto& q) {
            return q.request && q.request->saveDate == code;
        });
        if (isStandKey(code, standCount))
            faults.add(where, inQuotes(code) + " is the key of a stand's plant; choose a code of "
                                               "its own");
        else if (keys::shapedLikeGameKey(code))
            faults.add(where, inQuotes(code) + " is shaped like a stored key of the game; choose "
                                               "a code of its own");
        else if (request != requests.end())
            faults.add(where, inQuotes(code) + " is the saveDate of " + request->where +
                                  "; choose a code of its own");
        else if (const auto [it, fresh] = seen.emplace(code, c.where); !fresh)
            faults.add(where, inQuotes(code) + " is already the code of " + it->second);
    }
}

void checkArt(const PictureList& pictures, const std::filesystem::path& artDir, Faults& faults) {
    std::error_code ec;
    if (!std::filesystem::is_directory(artDir, ec))
        return; // no art yet: nothing to check against
    for (const auto& [where, name] : pictures) {
        const std::filesystem::path file = artDir / (name + ".svg");
        if (!std::filesystem::is_regular_file(file, ec))
            faults.add(where, "no art file " + file.generic_string());
    }
}

// ---- JSON syntax errors ------------------------------------------------------------------

// Only collects the first syntax error of a text that did not parse; the value events are
// of no interest here.
class SyntaxErrorFinder : public nlohmann::json_sax<json> {
public:
    std::size_t position = 0;
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t pos, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        position = pos;
        message = ex.what();
        return false;
    }
};

std::string syntaxError(std::string_view textIn) {
    SyntaxErrorFinder finder;
    const std::string text(textIn);
    json::sax_parse(text, &finder);
    // The library's text reads "[json.exception.parse_error.101] parse error at line 3,
    // column 7: syntax error ..."; keep what follows the position, which we give ourselves.
    std::string what = finder.message;
    if (const auto col = what.find("column "); col != std::string::npos) {
        if (const auto colon = what.find(": ", col); colon != std::string::npos)
            what = what.substr(colon + 2);
    } else if (const auto close = what.find("] "); close != std::string::npos) {
        what = what.substr(close + 2);
    }
    // The position counts the characters read, the offending one included.
    const std::size_t at = finder.position > 0 ? std::min(finder.position - 1, text.size()) : 0;
    std::int64_t line = 1;
    std::int64_t column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // Counted from 1, like lines and columns (columns count bytes too).
    return "line " + text::formatInt(line) + ", column " + text::formatInt(column) + " (byte " +
           text::formatInt(static_cast<std::int64_t>(at) + 1) + "): not valid JSON: " + what;
}

CatalogLoad parseChecked(std::string_view text, std::string_view label,
                         const std::optional<std::filesystem::path>& artDir) {
    Faults faults(label);
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        faults.addTop(syntaxError(text));
        return CatalogFaults{faults.take()};
    }
    if (!root.is_object()) {
        faults.addTop("expected an object at the top, got " + describe(root));
        return CatalogFaults{faults.take()};
    }
    // Another version may mean other fields: refuse it before reading anything else.
    const auto version = root.find("formatVersion");
    if (version == root.end()) {
        faults.add("formatVersion", "missing");
        return CatalogFaults{faults.take()};
    }
    if (!version->is_number_integer() || version->get<std::int64_t>() != kCatalogFormatVersion) {
        faults.add("formatVersion", "this game reads format " +
                                        text::formatInt(kCatalogFormatVersion) + ", got " +
                                        describe(*version));
        return CatalogFaults{faults.take()};
    }

    Catalog catalog;
    PictureList pictures;
    {
        ObjectReader r(root, "", faults);
        r.take("formatVersion");
        const json* plants = r.list("plants");
        if (plants) {
            if (plants->empty())
                faults.add("plants", "expected at least one plant kind, got none");
            for (std::size_t i = 0; i < plants->size(); ++i)
                catalog.plants.push_back(readPlant((*plants)[i], i, faults, pictures));
        }
        if (const json* seeds = r.list("seeds"))
            catalog.seeds = readSeeds(*seeds, catalog.plants, plants != nullptr, faults, pictures);
        if (const json* display = r.list("display"))
            catalog.display = readSaleEntries("display", *display, catalog.plants,
                                              plants != nullptr, faults, pictures);
        if (const json* items = r.list("items"))
            catalog.items = readSaleEntries("items", *items, catalog.plants, plants != nullptr,
                                            faults, pictures);
        if (const json* titles = r.object("levelTitles"))
            catalog.levelTitles = readLevelTitles(*titles, faults);
        if (const json* tuning = r.object("tuning"))
            catalog.tuning = readTuning(*tuning, faults);
        if (const json* decorations = r.list("decorations")) {
            if (decorations->empty())
                faults.add("decorations", "expected at least one decoration, got none");
            for (std::size_t i = 0; i < decorations->size(); ++i)
                catalog.decorations.push_back(
                    readDecoration((*decorations)[i], i, faults, pictures));
        }
        catalog.palette = readSwatches(r, "palette", kFewestSwatches, kMostSwatches);
        catalog.premiumPalette =
            readSwatches(r, "premiumPalette", kFewestPremiumSwatches, kMostPremiumSwatches);
        std::vector<ReadRequest> requests;
        const json* purchases = r.list("purchases");
        if (purchases) {
            for (std::size_t i = 0; i < purchases->size(); ++i)
                requests.push_back(readPurchase((*purchases)[i], i, faults));
        }
        if (const json* shop = r.object("shop"))
            catalog.shop = readShop(*shop, faults, pictures);
        // Without a readable stand list the stand keys are those of the largest shop.
        const std::size_t standCount =
            catalog.shop.stands.empty() ? kMaxStands : catalog.shop.stands.size();
        if (purchases)
            checkPurchases(requests, standCount, faults);
        if (const json* help = r.list("help"))
            catalog.help = readHelp(*help, faults);
        const json* tutorial = r.list("tutorial");
        if (tutorial)
            catalog.tutorial = readTutorial(*tutorial, faults);
        // Pages that could not all be read have their own faults: no count to match then.
        const bool pagesRead = tutorial && catalog.tutorial.size() == tutorial->size();
        if (const json* list = r.list("tutorialPictures"))
            catalog.tutorialPictures = readTutorialPictures(
                *list, pagesRead ? std::optional(tutorial->size()) : std::nullopt, faults,
                pictures);
        if (const json* privacy = r.object("privacy"))
            catalog.privacy = readPrivacy(*privacy, faults);
        if (const json* codes = r.list("giftCodes")) {
            std::vector<ReadCode> read;
            for (std::size_t i = 0; i < codes->size(); ++i)
                read.push_back(readGiftCode((*codes)[i], i, faults));
            checkGiftCodes(read, requests, standCount, faults);
            for (auto& c : read) {
                if (c.code)
                    catalog.giftCodes.push_back(std::move(*c.code));
            }
        }
        for (auto& q : requests) {
            if (q.request)
                catalog.purchases.push_back(std::move(*q.request));
        }
    }
    checkUniqueNames("plants", catalog.plants, faults);
    checkUniqueNames("display", catalog.display, faults);
    checkUniqueNames("items", catalog.items, faults);
    checkUniqueNames("decorations", catalog.decorations, faults);
    if (artDir)
        checkArt(pictures, *artDir, faults);
    if (!faults.empty())
        return CatalogFaults{faults.take()};
    return catalog;
}

} // namespace

const PlantKind* Catalog::plant(std::int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= plants.size())
        return nullptr;
    return &plants[static_cast<std::size_t>(id)];
}

const Decoration* Catalog::decoration(std::int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= decorations.size())
        return nullptr;
    return &decorations[static_cast<std::size_t>(id)];
}

const PurchaseRequest* Catalog::premiumPaletteRequest() const {
    for (const auto& q : purchases) {
        if (q.effect == PurchaseRequest::Effect::PremiumPalette)
            return &q;
    }
    return nullptr;
}

const HelpEntry* Catalog::helpFor(std::string_view id) const {
    for (const auto& entry : help) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

CatalogLoad parseCatalog(std::string_view text, std::string_view label,
                         const std::optional<std::filesystem::path>& artDir) {
    try {
        return parseChecked(text, label, artDir);
    } catch (const std::exception& e) {
        // Only running out of memory gets here; still a message, never a crash at start.
        return CatalogFaults{{std::string(label) + ": could not be read: " + e.what()}};
    }
}

CatalogLoad loadCatalog(const std::filesystem::path& file, std::string_view label) {
    try {
        const std::string shown = label.empty() ? file.generic_string() : std::string(label);
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::error_code ec;
            const bool exists = std::filesystem::exists(file, ec);
            return CatalogFaults{{shown + (exists ? ": cannot be read" : ": no such file")}};
        }
        std::ostringstream content;
        content << in.rdbuf();
        if (in.bad())
            return CatalogFaults{{shown + ": cannot be read"}};
        return parseCatalog(content.str(), shown, file.parent_path() / "art");
    } catch (const std::exception& e) {
        return CatalogFaults{{file.generic_string() + ": could not be read: " + e.what()}};
    }
}

} // namespace greenrow
