// SaveExport: {"format": "greenrow-save", "version": 1, "keys": [{"key": K, "int": N} |
// {"key": K, "float": "0x3f800000"} | {"key": K, "text": T} | {"key": K, "bytes": "48656c"}]}.
#include "store/SaveExport.hpp"

#include "store/SaveLock.hpp"
#include "store/SaveMover.hpp"
#include "store/SqliteStore.hpp"

#include <bit>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace greenrow {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Turns a save's keys and typed values into a JSON document and back, and moves that document
// between a save and a file. Going out, the locked save is opened, its contents become text, and
// the text is written beside the target and renamed over it. Coming in, the text is parsed into a
// map before the save is locked or opened; a second store is then filled and committed beside the
// current save, which is moved aside so the new one can take its name. Faults found along the way
// are returned as message strings.
constexpr std::string_view kFormat = "greenrow-save";

// The lead byte's top bits give the sequence length: 0xe2 >> 4 is 14, so three bytes. A
// continuation byte in lead position, such as 0x80, matches no pattern and gives 0, which refuses
// the text. Empty text passes.
bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        // Checked before the continuation bytes are read, so a sequence cut off by the end is
        // refused: in "a" followed by 0xc3, i is 1 and n is 2, and 3 exceeds the size of 2.
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        i += n;
    }
    return true;
}

std::string hexOf(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        // A plain char may be signed, and shifting a negative one would index outside digits. Byte
        // 0xc3 gives 12 and 3, so "c3".
        const auto u = static_cast<unsigned char>(c);
        out += digits[u >> 4];
        out += digits[u & 15];
    }
    return out;
}

// Reverses hexOf; digits in either case are accepted and an empty text gives empty bytes.
std::optional<std::string> bytesOf(std::string_view hex) {
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto r = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // from_chars stops without an error at the first character that is no digit, so "4g"
        // parses as 4; only the end pointer shows that both characters were used.
        if (r.ec != std::errc() || r.ptr != hex.data() + i + 2)
            return std::nullopt;
        out += static_cast<char>(value);
    }
    return out;
}

} // namespace

std::string exportSave(const SaveContents& contents) {
    json keys = json::array();
    for (const auto& [key, value] : contents) {
        json entry;
        // The unflagged case matters too: a text key that happens to read "48656c" gets no
        // keyBytes, so parseExport keeps it as those six characters.
        entry["key"] = validUtf8(key) ? key : hexOf(key);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            entry["int"] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            // Ten characters and the terminator fit. Writing the bits keeps -0.0 (0x80000000)
            // apart from 0.0 and preserves NaN payloads.
            char text[16];
            std::snprintf(text, sizeof text, "0x%08x", std::bit_cast<std::uint32_t>(*f));
            entry["float"] = text;
        } else {
            const auto& t = std::get<std::string>(value);
            if (validUtf8(t))
                entry["text"] = t;
            else
                entry["bytes"] = hexOf(t);
        }
        // A key that is not UTF-8 is carried as hex too, and said so.
        if (!validUtf8(key))
            entry["keyBytes"] = true;
        keys.push_back(std::move(entry));
    }
    json doc;
    doc["format"] = kFormat;
    doc["version"] = kExportVersion;
    doc["keys"] = std::move(keys);
    return doc.dump(1) + "\n";
}

std::variant<SaveContents, std::string> parseExport(std::string_view text) {
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // Where it broke, as a line: count the lines up to the byte the parser stopped at.
        const std::size_t at = std::min(text.size(), static_cast<std::size_t>(e.byte));
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
        return "line " + std::to_string(line) + ": not valid JSON";
    }
    if (!doc.is_object() || doc.value("format", std::string()) != kFormat)
        return std::string("not a Greenrow save export (\"format\" is not \"greenrow-save\")");
    // contains comes first because indexing a non-const object with an absent name would insert a
    // null member.
    if (!doc.contains("version") || !doc["version"].is_number_integer() ||
        doc["version"].get<std::int64_t>() != kExportVersion)
        return "an export of version " +
               (doc.contains("version") ? doc["version"].dump() : "none") +
               "; this game reads version " + std::to_string(kExportVersion);
    if (!doc.contains("keys") || !doc["keys"].is_array())
        return std::string("\"keys\" is missing or not a list");
    SaveContents contents;
    std::size_t index = 0;
    for (const json& entry : doc["keys"]) {
        const std::string where = "keys[" + std::to_string(index++) + "]";
        // entry is const, and indexing a const object with an absent name is undefined, so
        // contains must guard each lookup here and below.
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string())
            return where + ": no \"key\" text";
        std::string key = entry["key"].get<std::string>();
        if (entry.value("keyBytes", false)) {
            auto raw = bytesOf(key);
            if (!raw)
                return where + ": \"key\" is not hex bytes";
            key = *raw;
        }
        // Uses the key as spelled in the document, so a hex key appears in messages as hex and not
        // as raw bytes.
        const std::string named = where + " (\"" + entry["key"].get<std::string>() + "\")";
        // Counting members catches both extra kinds and unknown names: key, int and text make 3
        // where 2 are expected. The chain below can then test the kinds in any order.
        if (entry.size() != (entry.contains("keyBytes") ? 3u : 2u))
            return named + ": expected the key and exactly one of int, float, text, bytes";
        StoreValue value;
        if (entry.contains("int")) {
            const json& v = entry["int"];
            if (!v.is_number_integer() || v.get<std::int64_t>() < INT32_MIN ||
                v.get<std::int64_t>() > INT32_MAX)
                return named + ": \"int\" is not a 32-bit whole number";
            value = static_cast<std::int32_t>(v.get<std::int64_t>());
        } else if (entry.contains("float")) {
            const json& v = entry["float"];
            const std::string bits = v.is_string() ? v.get<std::string>() : "";
            std::uint32_t pattern = 0;
            // The length test guarantees eight characters after the prefix, so the fixed range
            // stays inside bits. A value that is no string became "" above and fails here.
            const auto r = bits.size() == 10 && bits.starts_with("0x")
                               ? std::from_chars(bits.data() + 2, bits.data() + 10, pattern, 16)
                               : std::from_chars_result{bits.data(), std::errc::invalid_argument};
            if (r.ec != std::errc() || r.ptr != bits.data() + bits.size())
                return named + ": \"float\" is not a 32-bit pattern like \"0x3f800000\"";
            value = std::bit_cast<float>(pattern);
        } else if (entry.contains("text")) {
            if (!entry["text"].is_string())
                return named + ": \"text\" is not a text";
            value = entry["text"].get<std::string>();
        } else if (entry.contains("bytes")) {
            auto raw = entry["bytes"].is_string() ? bytesOf(entry["bytes"].get<std::string>())
                                                  : std::nullopt;
            if (!raw)
                return named + ": \"bytes\" is not hex bytes";
            value = *raw;
        } else {
            return named + ": expected one of int, float, text, bytes";
        }
        // Duplicates are judged on the decoded key: "Hel" as text and "48656c" with keyBytes set
        // are the same key, so the second is refused.
        if (!contents.emplace(std::move(key), std::move(value)).second)
            return named + ": the key comes twice";
    }
    return contents;
}

std::optional<std::string> exportSaveFile(const fs::path& save, const fs::path& file) {
    std::optional<std::string> inUse;
    // Kept in a named variable so the lock lasts until the function returns, covering the read of
    // the store.
    const SaveLock lock = SaveLock::take(save, &inUse);
    if (inUse)
        return *inUse;
    std::error_code ec;
    // openSaveStore creates a missing file, so without this test exporting a save that does not
    // exist would start an empty one.
    if (!fs::is_regular_file(save, ec))
        return "there is no save at " + save.string();
    OpenedStore opened = openSaveStore(save);
    if (!opened.onDisk)
        return opened.messages.empty() ? "the save cannot be read" : opened.messages.front();
    return writeExportFile(opened.store->contents(), file);
}

// Only changes the store in memory; the caller must commit, as importSaveFile does.
void replaceContents(SaveStore& store, const SaveContents& contents) {
    store.deleteAll();
    for (const auto& [key, value] : contents) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            store.setInt(key, *i);
        else if (const auto* f = std::get_if<float>(&value))
            store.setFloat(key, *f);
        else
            store.setString(key, std::get<std::string>(value));
    }
}

std::optional<std::string> writeExportFile(const SaveContents& contents, const fs::path& file) {
    const std::string text = exportSave(contents);
    // concat extends the file name itself, keeping the partial file in the target's folder so the
    // rename need not cross file systems.
    const fs::path partial = fs::path(file).concat(".part");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed explicitly because the stream's destructor cannot report a failed write; the
        // enclosing scope then closes the file before it is renamed.
        if (!out.flush())
            return "cannot write " + file.string();
    }
    std::error_code ec;
    fs::rename(partial, file, ec);
    if (ec) {
        fs::remove(partial, ec);
        return "cannot write " + file.string() + ": " + ec.message();
    }
    return std::nullopt;
}

std::variant<SaveContents, std::string> readExportFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "cannot read " + file.string();
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = parseExport(text.str());
    if (auto* fault = std::get_if<std::string>(&parsed))
        return file.string() + ": " + *fault;
    return parsed;
}

std::optional<std::string> importSaveFile(const fs::path& save, const fs::path& file) {
    auto parsed = readExportFile(file);
    if (const auto* fault = std::get_if<std::string>(&parsed))
        return *fault;
    std::optional<std::string> inUse;
    const SaveLock lock = SaveLock::take(save, &inUse);
    if (inUse)
        return *inUse;

    // The new save is made whole beside the current one, then takes its place.
    std::error_code ec;
    const fs::path incoming = fs::path(save).concat(".importing");
    // Leftovers of an import that was cut short would otherwise be opened as an existing save.
    // Errors are ignored, since usually there is nothing to remove.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(fs::path(incoming).concat(suffix), ec);
    {
        // The scope ends the store's life before the rename, so its connection is not open on a
        // file that is changing names.
        OpenedStore opened = openSaveStore(incoming);
        if (!opened.onDisk)
            return opened.messages.empty() ? "cannot make the new save" : opened.messages.front();
        replaceContents(*opened.store, std::get<SaveContents>(parsed));
        if (const auto failure = opened.store->commit())
            return "cannot write the new save: " + *failure;
    }
    // Comes after the commit, so a failure to build the new save returns before the current one
    // has moved. When no current save exists, nothing is moved and the import goes on.
    if (const auto failure = moveCurrentAside(save, "before-import"))
        return failure;
    // The rename below carries only the main file; companions under the incoming name would stay
    // behind as strays.
    for (const char* suffix : {"-wal", "-shm"})
        fs::remove(fs::path(incoming).concat(suffix), ec);
    fs::rename(incoming, save, ec);
    if (ec)
        return "cannot put the new save in place: " + ec.message();
    return std::nullopt;
}

} // namespace greenrow
