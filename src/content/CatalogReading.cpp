// The catalogue's reading toolkit: each value reader checks one JSON value and reports at
// `where`; entries are named by index and, when readable, by name.
#include "content/CatalogReading.hpp"

#include "content/SoundSynth.hpp"
#include "engine/NumberText.hpp"

#include <cmath>
#include <limits>
#include <sstream>
#include <system_error>

namespace greenrow::catalog {

// Turns parsed JSON values into checked C++ values and gathers what is wrong instead of stopping
// at the first problem. A reader that refuses a value adds a fault under `where` and returns an
// empty optional, so the caller can go on with the next field. The narrower readers stand on the
// general ones: whole numbers and prices on asWhole, pictures and sounds on asText, colours and
// positions on asNumber. An empty result from the inner reader has therefore been reported
// already, and the outer one just passes it on.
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
        // The replace handler matters here: with the default one, dump throws on text that is not
        // valid UTF-8, and the fault would be lost. Indent -1 keeps the value on one line.
        return v.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

// ---- value readers: each checks one JSON value and reports at `where` -------------------

std::optional<std::int64_t> asWhole(const json& v, const std::string& where, Faults& faults) {
    // Unsigned must be tested first, because is_number_integer() is also true for unsigned values
    // and reading a huge one as int64 would wrap it to a negative number.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // A larger value, such as 9223372036854775808, leaves this branch without returning and
        // reaches the fault at the end.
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
    // A value can be a fine double and still not fit: 1e39 is above the largest float, about
    // 3.4e38, and becomes infinity. Callers can rely on a finite result.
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
    // Refusing empty text here also covers asPicture, whose character loop would let an empty name
    // through.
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
        // Leaving out '.' and '/' means a name can carry neither an extension nor a folder:
        // "rosa.svg" is refused at the dot. Spaces and accented letters are refused too.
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

// A `hi` of kInt32Max counts as no upper limit, so only `lo` is mentioned: 1 gives "must be at
// least 1", while 1 and 20 give "must be from 1 to 20".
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
    // The comparison is done in 64 bits before narrowing; 4294967297 cast first would turn into 1
    // and pass. The final cast relies on callers giving bounds that fit in 32 bits.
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
    // The limit itself is excluded: 9999999 passes and 10000000 does not. Anything accepted fits
    // in 32 bits.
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
    // Alpha starts at 1, so a list of three numbers gives an opaque colour.
    std::array<float, 4> c = {1.0f, 1.0f, 1.0f, 1.0f};
    // A flag rather than an early return, so that each bad component gets its own fault, such as
    // one at `where`[0] and another at `where`[2].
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
    // The match is exact, including upper and lower case.
    if (std::find(names.begin(), names.end(), *s) == names.end()) {
        faults.add(where, inQuotes(*s) + " is not one of the game's sounds");
        return std::nullopt;
    }
    return s;
}

// Unlike colour components, coordinates have no range: any finite float is accepted, negative ones
// included.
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

std::string indexed(std::string_view list, std::size_t i) {
    return std::string(list) + "[" + text::formatInt(static_cast<std::int64_t>(i)) + "]";
}

// "plants[3] ("Rosa")": the entry by index and, when it has a readable name, by name.
std::string entryName(std::string_view list, std::size_t i, const json& entry) {
    std::string where = indexed(list, i);
    if (entry.is_object()) {
        const auto name = entry.find("name");
        // The entry has not been validated when it is named, so each level's type is tested before
        // it is read. If anything is missing or of the wrong kind, the plain index form is
        // returned without a fault.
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
    // When this reader goes out of scope it reports any other key, so an extra "fr" adds a fault
    // although the text itself is still returned.
    ObjectReader names(v, where, faults);
    // Both languages are read before either is tested, so an object lacking both yields two
    // faults.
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

// Plants and decorations are looked up by index, so each `id` must be its own index.
void checkOwnId(ObjectReader& r, std::size_t index) {
    // The lowest int32 is passed as the lower bound so that a negative id gets the message below,
    // which names the expected index, instead of the general range message.
    if (const auto id = r.integer("id", std::numeric_limits<std::int32_t>::min())) {
        if (static_cast<std::size_t>(*id) != index || *id < 0)
            r.fault("id", "expected " + text::formatInt(static_cast<std::int64_t>(index)) +
                              " (ids run from 0 and equal the entry's index), got " +
                              text::formatInt(*id));
    }
}

void checkArt(const PictureList& pictures, const std::filesystem::path& artDir, Faults& faults) {
    // Passing an error code keeps these file queries from throwing; a query that fails counts as
    // "not there".
    std::error_code ec;
    if (!std::filesystem::is_directory(artDir, ec))
        return; // no art yet: nothing to check against
    // A picture used by several fields is reported once for each of them, since every pair carries
    // its own `where`.
    for (const auto& [where, name] : pictures) {
        const std::filesystem::path file = artDir / (name + ".svg");
        if (!std::filesystem::is_regular_file(file, ec))
            faults.add(where, "no art file " + file.generic_string());
    }
}

} // namespace greenrow::catalog
