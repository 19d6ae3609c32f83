// SaveExport: {"format": "greenrow-save", "version": 1, "keys": [{"key": K, "int": N} |
// {"key": K, "float": "0x3f800000"} | {"key": K, "text": T} | {"key": K, "bytes": "48656c"}]}.
#include "store/SaveExport.hpp"

#include "engine/JsonEvents.hpp"
#include "store/SaveBackups.hpp"
#include "store/SaveLock.hpp"
#include "store/SaveMover.hpp"
#include "store/SqliteStore.hpp"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace greenrow {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Turns a save's keys into JSON text and back, and carries that text between the save on disk and
// an export file. Going out, exportSaveFile locks the save, opens its store and hands the contents
// to writeExportFile, which has exportSave build the text. Coming in, importSaveFile has
// readExportFile read and check the export before the save is locked, then fills a second store
// beside the current one and lets replaceSave swap the two. Parsing makes two passes: ShapeCheck
// refuses bad nesting and repeated names, then parseChecked reads the values from the built
// document. Faults travel back as text, in the string side of a variant or in an optional.
constexpr std::string_view kFormat = "greenrow-save";
// Refused while another copy plays: that copy keeps saving, so nothing here may touch it.
constexpr const char* kCloseItFirst = "; close that copy first (nothing was changed)";

// Walks the text one sequence at a time: the lead byte gives the length, then the following bytes
// must have the continuation form 10xxxxxx. An empty string passes.
bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the length: for 0xC3, 0xC3 >> 5 is 6, so n is 2. A
        // stray continuation byte such as 0xA9 matches no row and gives 0.
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        // Testing the length here keeps the loop below from reading past the end when the text
        // stops in the middle of a sequence.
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
        // Plain char may be signed; without the cast a byte such as 0xE9 could be negative and
        // index outside digits.
        const auto u = static_cast<unsigned char>(c);
        out += digits[u >> 4];
        out += digits[u & 15];
    }
    return out;
}

// Reverses hexOf, two digits to a byte: "48656c" gives the bytes 0x48, 0x65, 0x6c. Empty input
// gives an empty string, not a failure; upper-case digits are accepted too.
std::optional<std::string> bytesOf(std::string_view hex) {
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto r = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // from_chars succeeds on a valid prefix, so "4g" would read as 4; requiring it to stop
        // exactly two characters on refuses such a pair.
        if (r.ec != std::errc() || r.ptr != hex.data() + i + 2)
            return std::nullopt;
        out += static_cast<char>(value);
    }
    return out;
}

} // namespace

std::string exportSave(const SaveContents& contents) {
    json keys = json::array();
    // The map is sorted by key, so equal contents give the same text every time.
    for (const auto& [key, value] : contents) {
        json entry;
        // dump throws on a string that is not UTF-8, so raw key bytes are written as hex; keyBytes
        // below tells the reader to turn them back.
        entry["key"] = validUtf8(key) ? key : hexOf(key);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            entry["int"] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            char text[16];
            // The bit pattern also carries what a JSON number cannot, such as NaN and infinity.
            // 1.0f becomes 0x3f800000: ten characters and the terminator, within the 16 bytes.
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

namespace {

// A first pass over the text that builds nothing: the nesting is bounded and no object
// names a member twice (a second "keys" would otherwise win silently), before any value is
// kept. The parser itself keeps no recursion, so a deep file costs no stack here.
class ShapeCheck : public JsonEvents {
public:
    std::string fault;

    // Each open object gets its own set of names, so the same name may appear in two different
    // objects, as "key" does in each entry.
    bool start_object(std::size_t) override {
        names_.emplace_back();
        return deeper();
    }
    bool key(string_t& name) override {
        // The innermost open object is at the back. insert reports false for a name already there,
        // and returning false from a handler stops the parse.
        if (names_.back().insert(name).second)
            return true;
        fault = "the member \"" + shownText(name) + "\" comes twice in one object";
        return false;
    }
    bool end_object() override {
        names_.pop_back();
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override { return deeper(); }
    bool end_array() override {
        --depth_;
        return true;
    }
    // Only the position is kept; parseExport turns it into a line number. A stop caused by fault
    // does not come through here, so errorAt stays empty then.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        errorAt = position;
        return false;
    }
    std::optional<std::size_t> errorAt;

private:
    bool deeper() {
        // Objects and arrays share one count, raised on entry and lowered by end_object and
        // end_array. With a limit of 16, the sixteenth level passes and the seventeenth is
        // refused.
        if (++depth_ <= kMaxExportDepth)
            return true;
        fault = "values are nested deeper than " + std::to_string(kMaxExportDepth) + " levels";
        return false;
    }
    std::size_t depth_ = 0;
    std::vector<std::set<std::string>> names_;
};

// A JSON whole number as int64; nothing for a fraction, a text, or one beyond int64
// (2^64 - 1 must not read as -1).
std::optional<std::int64_t> wholeNumber(const json& v) {
    // The library keeps non-negative literals as unsigned, and is_number_integer is true for those
    // as well, so the unsigned case must be tested first for its range check to count.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX))
            return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer())
        return v.get<std::int64_t>();
    return std::nullopt;
}

// Expects a document that has passed ShapeCheck: the built tree can no longer show that a name was
// repeated. It stops at the first fault, and contents are returned only when every entry has been
// read.
std::variant<SaveContents, std::string> parseChecked(const json& doc) {
    if (!doc.is_object())
        return std::string("not a Greenrow save export (not a JSON object)");
    // An unknown member is refused rather than skipped, so nothing in the file is dropped without
    // a word.
    for (const auto& [name, value] : doc.items())
        if (name != "format" && name != "version" && name != "keys")
            return "not a Greenrow save export (unknown member \"" + shownText(name) + "\")";
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || format->get<std::string>() != kFormat)
        return std::string("not a Greenrow save export (\"format\" is not \"greenrow-save\")");
    const auto version = doc.find("version");
    const auto number = version != doc.end() ? wholeNumber(*version) : std::nullopt;
    // An empty optional differs from any number, so a missing version, a fraction or a text ends
    // here just as a wrong number does.
    if (number != kExportVersion)
        return "an export of version " +
               (version != doc.end() ? shownText(version->dump()) : std::string("none")) +
               "; this game reads version " + std::to_string(kExportVersion);
    const auto keys = doc.find("keys");
    if (keys == doc.end() || !keys->is_array())
        return std::string("\"keys\" is missing or not a list");
    SaveContents contents;
    std::size_t index = 0;
    for (const json& entry : *keys) {
        const std::string where = "keys[" + std::to_string(index++) + "]";
        if (!entry.is_object())
            return where + ": not an object";
        const auto keyText = entry.find("key");
        if (keyText == entry.end() || !keyText->is_string())
            return where + ": no \"key\" text";
        std::string key = keyText->get<std::string>();
        // Built while key still holds the text from the file: messages then show what a reader can
        // search for, and the later moves out of key do not affect it.
        const std::string named = where + " (\"" + shownText(key) + "\")";
        // Counts the members the entry must have: the key and one value, plus keyBytes if present.
        // {"key", "int", "text"} has three where two are expected and is refused, while {"key",
        // "keyBytes", "int"} has three and passes.
        std::size_t members = 2;
        if (const auto raw = entry.find("keyBytes"); raw != entry.end()) {
            if (!raw->is_boolean())
                return named + ": \"keyBytes\" is not true or false";
            ++members;
            // false is allowed and means the same as leaving the member out: the key is taken as
            // plain text.
            if (raw->get<bool>()) {
                auto bytes = bytesOf(key);
                if (!bytes)
                    return named + ": \"key\" is not hex bytes";
                key = std::move(*bytes);
            }
        }
        if (entry.size() != members)
            return named + ": expected the key and exactly one of int, float, text, bytes";
        StoreValue value;
        if (const auto v = entry.find("int"); v != entry.end()) {
            const auto whole = wholeNumber(*v);
            // The test is made on the 64-bit value, before narrowing: 2147483648 is refused here
            // instead of wrapping to a negative number in the cast.
            if (!whole || *whole < INT32_MIN || *whole > INT32_MAX)
                return named + ": \"int\" is not a 32-bit whole number";
            value = static_cast<std::int32_t>(*whole);
        } else if (const auto f = entry.find("float"); f != entry.end()) {
            // Anything but a string becomes empty text, which then fails the length test below.
            const std::string bits = f->is_string() ? f->get<std::string>() : "";
            std::uint32_t pattern = 0;
            const auto r = bits.size() == 10 && bits.starts_with("0x")
                               ? std::from_chars(bits.data() + 2, bits.data() + 10, pattern, 16)
                               : std::from_chars_result{bits.data(), std::errc::invalid_argument};
            // The pointer must reach the end of the text: "0x3f80zz00" has the right length, but
            // reading stops at the first z.
            if (r.ec != std::errc() || r.ptr != bits.data() + bits.size())
                return named + ": \"float\" is not a 32-bit pattern like \"0x3f800000\"";
            value = std::bit_cast<float>(pattern);
        } else if (const auto t = entry.find("text"); t != entry.end()) {
            if (!t->is_string())
                return named + ": \"text\" is not a text";
            value = t->get<std::string>();
        } else if (const auto b = entry.find("bytes"); b != entry.end()) {
            // Hex is accepted even when the bytes happen to be valid UTF-8; the value is a string
            // either way.
            auto raw = b->is_string() ? bytesOf(b->get<std::string>()) : std::nullopt;
            if (!raw)
                return named + ": \"bytes\" is not hex bytes";
            value = std::move(*raw);
        } else {
            // Reached when the count was right but the second member has an unknown name, as in
            // {"key", "foo"}.
            return named + ": expected one of int, float, text, bytes";
        }
        // Keys are compared after decoding, so the plain key "ab" and the hex key "6162" with
        // keyBytes true count as the same key.
        if (!contents.emplace(std::move(key), std::move(value)).second)
            return named + ": the key comes twice";
    }
    return contents;
}

// Whether `file` is the save or one of its SQLite companions, by name once links are
// resolved, or as the same file under another name (a hard link).
bool isSaveFile(const fs::path& save, const fs::path& file) {
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and keeps the rest, so an export
    // file not yet made can be compared too.
    const fs::path target = fs::weakly_canonical(fs::absolute(file, ec), ec);
    struct stat there {};
    const bool exists = ::stat(file.c_str(), &there) == 0;
    // The companions count as well: an export renamed over the write-ahead log would destroy
    // changes that SQLite still keeps there.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path own = fs::path(save).concat(suffix);
        std::error_code ownEc;
        if (fs::weakly_canonical(fs::absolute(own, ownEc), ownEc) == target)
            return true;
        struct stat mine {};
        // An inode number is unique only within one device, so both numbers must match.
        if (exists && ::stat(own.c_str(), &mine) == 0 && mine.st_dev == there.st_dev &&
            mine.st_ino == there.st_ino)
            return true;
    }
    return false;
}

} // namespace

std::string shownText(std::string_view text, std::size_t most) {
    std::string out;
    std::size_t i = 0;
    // The limit is measured on the output, not the input. With most at 64, an escape begun at 63
    // bytes ends at 67, and the size note comes on top.
    for (; i < text.size() && out.size() < most; ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, so a text that really contains \x0A cannot be mistaken for
        // an escaped newline.
        if (u < 0x20 || u == 0x7f || text[i] == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += text[i];
        }
    }
    if (i < text.size())
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::variant<SaveContents, std::string> parseExport(std::string_view text) {
    ShapeCheck shape;
    const bool whole = json::sax_parse(text.begin(), text.end(), &shape);
    // Looked at before errorAt because a handler that stops the parse also makes sax_parse return
    // false, and its own message says more than a line number.
    if (!shape.fault.empty())
        return shape.fault;
    if (!whole || shape.errorAt) {
        // Where it broke, as a line: count the lines up to the byte the parser stopped at.
        const std::size_t at = std::min(text.size(), shape.errorAt.value_or(text.size()));
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
        return "line " + std::to_string(line) + ": not valid JSON";
    }
    // The second pass builds the values, now that depth and names are known to be in bounds. With
    // exceptions off, a failure comes back as a discarded value.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded())
        return std::string("not valid JSON");
    return parseChecked(doc);
}

std::optional<std::string> exportSaveFile(const fs::path& save, const fs::path& file) {
    std::optional<std::string> inUse;
    // Held until the function returns, so the save stays locked while it is read. By default take
    // does not create a missing save, which lets the check below still find it missing.
    const SaveLock lock = SaveLock::take(save, &inUse);
    if (inUse)
        return *inUse + kCloseItFirst;
    std::error_code ec;
    if (!fs::is_regular_file(save, ec))
        return "there is no save at " + save.string();
    // Must come before writeExportFile, whose final rename would otherwise put the JSON in the
    // save's place.
    if (isSaveFile(save, file))
        return shownText(file.string(), 200) + " is the save itself (or one of its files); " +
               "export to another file";
    OpenedStore opened = openSaveStore(save);
    // Tested before onDisk so that the player learns where the damaged save went.
    if (opened.damagedAside)
        return "the save " + save.string() + " is damaged and was moved aside to " +
               opened.damagedAside->string() +
               "; nothing was exported (greenrow --restore-backup 1 puts the newest backup back)";
    if (!opened.onDisk)
        return opened.messages.empty() ? "the save cannot be read" : opened.messages.front();
    return writeExportFile(opened.store->contents(), file);
}

void replaceContents(SaveStore& store, const SaveContents& contents) {
    // Clearing first is what removes keys that contents does not name. Nothing is committed here;
    // importSaveFile does that itself once the keys are set.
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
    std::error_code ec;
    if (fs::is_directory(file, ec))
        return shownText(file.string(), 200) + " is a folder; an export needs a file name";
    const std::string text = exportSave(contents);
    // Beside the target, so the rename stays on one file system and an earlier export is replaced
    // in one step.
    const fs::path partial = fs::path(file).concat(".part");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        // The stream keeps its error state, so this one test covers a file that could not be
        // opened, a failed write and a disk found full at the flush. The block then closes the
        // file before the rename.
        if (!out.flush())
            return "cannot write " + file.string();
    }
    fs::rename(partial, file, ec);
    if (ec) {
        fs::remove(partial, ec);
        return "cannot write " + file.string() + ": " + ec.message();
    }
    return std::nullopt;
}

std::variant<SaveContents, std::string> readExportFile(const fs::path& file) {
    const std::string name = shownText(file.string(), 200);
    // Without blocking, so a named pipe never holds the game; what the file is, is checked
    // on the open file itself.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return "cannot read " + name + " (" + std::strerror(errno) + ")";
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // info starts zeroed, so a failed fstat counts as no folder and gets the other message.
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return name + (folder ? " is a folder, not an export file"
                              : " is not a regular file (a pipe or a device), not an export file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxExportBytes) {
        ::close(fd);
        return name + " is larger than an export can be (" +
               std::to_string(kMaxExportBytes / (1024 * 1024)) + " MB at most)";
    }
    // Read up to one byte past the limit: a file that grows meanwhile is refused too.
    std::string text;
    // The spare byte lets an unchanged file end without growing the buffer: 100 bytes fill 100 of
    // 101, and the next read returns 0. It also gives an empty file a non-zero size for the
    // doubling below.
    text.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = 0;
    bool failed = false;
    while (got < kMaxExportBytes + 1) {
        // Reached only when the file outgrew its first size. The cap of one byte past the limit is
        // enough to prove the file too large.
        if (got == text.size())
            text.resize(std::min<std::size_t>(text.size() * 2, kMaxExportBytes + 1));
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failed)
        return "cannot read " + name;
    if (got > kMaxExportBytes)
        return name + " is larger than an export can be (" +
               std::to_string(kMaxExportBytes / (1024 * 1024)) + " MB at most)";
    // Drops the unused tail, whose zero bytes would otherwise be parsed as part of the JSON.
    text.resize(got);
    auto parsed = parseExport(text);
    if (auto* fault = std::get_if<std::string>(&parsed))
        return name + ": " + *fault;
    return parsed;
}

std::optional<std::string> importSaveFile(const fs::path& save, const fs::path& file) {
    // Read and checked before the lock is taken, since Missing::Create may make an empty save: a
    // bad export leaves no trace.
    auto parsed = readExportFile(file);
    if (const auto* fault = std::get_if<std::string>(&parsed))
        return *fault;
    std::optional<std::string> inUse;
    // Held from before anything is made, so a game started meanwhile cannot own a new save.
    const SaveLock lock = SaveLock::take(save, &inUse, SaveLock::Missing::Create);
    if (inUse)
        return *inUse + kCloseItFirst;

    // The new save is made whole beside the current one, then takes its place.
    std::error_code ec;
    // The name must begin with the save's own name and a dot: finishInterruptedReplace accepts
    // only such a name from its marker when it finishes a swap after a kill.
    const fs::path incoming = fs::path(save).concat(".importing");
    // Leftovers of an earlier import that was cut short; a stale log must not be paired with the
    // new file.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(fs::path(incoming).concat(suffix), ec);
    {
        // The block ends the life of opened before replaceSave renames the file. Up to that call a
        // failure leaves the current save where it was.
        OpenedStore opened = openSaveStore(incoming);
        if (!opened.onDisk)
            return opened.messages.empty() ? "cannot make the new save" : opened.messages.front();
        replaceContents(*opened.store, std::get<SaveContents>(parsed));
        if (const auto failure = opened.store->commit())
            return "cannot write the new save: " + *failure;
    }
    // The game from before the import stays among the backups, whatever starts follow.
    keepNewestBackup(save);
    // The reason becomes part of the dated folder's name and is also written in the marker, from
    // which a later start words its message.
    const ReplaceResult replaced = replaceSave(save, incoming, "before-import");
    // Once begun, the marker on disk names the incoming file and a later start can finish the swap
    // from it, so it must stay. Only a replacement that never began, or was taken back, has its
    // file removed.
    if (replaced.failure && !replaced.begun)
        fs::remove(incoming, ec);
    return replaced.failure;
}

} // namespace greenrow
