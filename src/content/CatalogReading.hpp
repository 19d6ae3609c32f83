// The catalogue's reading toolkit, shared by the section readers: the fault list, the value
// readers (kinds and ranges), ObjectReader (fields, unknown fields) and entry naming.
#pragma once

#include "content/Catalog.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace greenrow::catalog {

using nlohmann::json;

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// Prices print as plain digits below this; the seed shop reads a price back from its text.
constexpr std::int64_t kPriceLimit = 10'000'000;

std::string inQuotes(std::string_view s);
// The offending value as written in the file (short forms for objects and lists).
std::string describe(const json& v);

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

std::optional<std::int64_t> asWhole(const json& v, const std::string& where, Faults& faults);
std::optional<float> asNumber(const json& v, const std::string& where, Faults& faults);
std::optional<std::string> asText(const json& v, const std::string& where, Faults& faults);
// Picture names become file names (data/art/<name>.svg), so they stay plain.
std::optional<std::string> asPicture(const json& v, const std::string& where, Faults& faults);
std::string rangeText(std::int64_t lo, std::int64_t hi);
std::optional<std::int32_t> asInt(const json& v, const std::string& where, Faults& faults,
                                  std::int64_t lo, std::int64_t hi);
// A whole amount of money that prints without an exponent.
std::optional<std::int32_t> asPrice(const json& v, const std::string& where, Faults& faults);
std::optional<Colour> asColour(const json& v, const std::string& where, Faults& faults,
                               bool alphaAllowed);
// A sound the game plays by name: it must be one the game can make.
std::optional<std::string> asSound(const json& v, const std::string& where, Faults& faults);
std::optional<glm::vec3> asPosition(const json& v, const std::string& where, Faults& faults);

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

std::string indexed(std::string_view list, std::size_t i);
// "plants[3] ("Rosa")": the entry by index and, when it has a readable name, by name.
std::string entryName(std::string_view list, std::size_t i, const json& entry);
// "purchases[1] ("leavesForMoney")": an entry by index and, when readable, by the plain text
// of one of its fields.
std::string namedEntry(std::string_view list, std::size_t i, const json& entry,
                       std::string_view field);

// {"es": text, "en": text}, neither missing nor empty: the player may choose either.
std::optional<LocalText> asLocalText(const json& v, const std::string& where, Faults& faults);
std::optional<LocalText> readLocalText(ObjectReader& r, std::string_view key);

// Each picture with the field it came from, for the art check at the end.
using PictureList = std::vector<std::pair<std::string, std::string>>; // where, name

// Plants and decorations are looked up by index, so each `id` must be its own index.
void checkOwnId(ObjectReader& r, std::size_t index);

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

// Every picture must have its art file in `artDir`, when that folder exists.
void checkArt(const PictureList& pictures, const std::filesystem::path& artDir, Faults& faults);

} // namespace greenrow::catalog
