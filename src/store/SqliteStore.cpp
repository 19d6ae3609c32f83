// SqliteStore: commits the store's changes to table kv of an SQLite file, and opens that file
// with the checks that tell a damaged save (set aside, start fresh) from one that merely
// cannot be used right now (left untouched, play on in memory).
#include "store/SqliteStore.hpp"

#include "store/SaveMover.hpp"

#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace greenrow {

namespace {

// Opening happens once at start, so it may wait a little for another writer; a frame's
// commit must not stall, so it gives up quickly and retries next frame.
constexpr int kOpenBusyTimeoutMs = 200;
constexpr int kFrameBusyTimeoutMs = 5;

constexpr const char* kCreateSchema = "CREATE TABLE IF NOT EXISTS kv("
                                      "key TEXT PRIMARY KEY NOT NULL, "
                                      "kind INTEGER NOT NULL, "
                                      "value) WITHOUT ROWID";
static_assert(kSaveSchemaVersion == 1, "kSetVersion must follow kSaveSchemaVersion");
constexpr const char* kSetVersion = "PRAGMA user_version = 1";

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string errorText(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        text += " (in use by another program)";
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        text += " (no permission to write)";
        break;
    case SQLITE_FULL:
        text += " (the disk is full)";
        break;
    case SQLITE_CANTOPEN:
        text += " (the file or its folder cannot be written)";
        break;
    default:
        break;
    }
    return text;
}

// Keys may hold any bytes; a message shows the unprintable ones as \xNN, and a long one cut
// with its size said, so one entry never floods the log.
std::string printable(std::string_view bytes) {
    constexpr std::size_t kShown = 64;
    std::string out;
    for (const char c : bytes.substr(0, kShown)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '"' || c == '\\') {
            std::array<char, 5> hex{};
            std::snprintf(hex.data(), hex.size(), "\\x%02X", u);
            out += hex.data();
        } else {
            out += c;
        }
    }
    if (bytes.size() > kShown)
        out += "... (" + std::to_string(bytes.size()) + " bytes)";
    return out;
}

// Closes on scope exit unless released; used while the file is still being checked.
class Connection {
public:
    Connection() = default;
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3** out() { return &db_; }
    sqlite3* get() const { return db_; }
    sqlite3* release() { return std::exchange(db_, nullptr); }
    void close() {
        if (db_ != nullptr) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
        }
    }

private:
    sqlite3* db_ = nullptr;
};

// A fixed statement (no values in it) run to the end; the first column of each row is kept.
struct RunResult {
    int rc = SQLITE_OK;
    std::vector<std::string> rows;
};

RunResult run(sqlite3* db, const char* sql) {
    RunResult result;
    sqlite3_stmt* stmt = nullptr;
    result.rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (result.rc != SQLITE_OK) {
        return result;
    }
    while ((result.rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (sqlite3_column_count(stmt) > 0) {
            const auto* text = sqlite3_column_text(stmt, 0);
            result.rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
    }
    if (result.rc == SQLITE_DONE) {
        result.rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return result;
}

std::string bytesOf(sqlite3_stmt* stmt, int column) {
    const int size = sqlite3_column_bytes(stmt, column);
    const void* data = sqlite3_column_blob(stmt, column);
    if (size <= 0 || data == nullptr) {
        return {};
    }
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Decodes one row of kv; nothing when the row is not one this version wrote.
std::optional<StoreValue> decodeValue(sqlite3_stmt* stmt) {
    if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const sqlite3_int64 kind = sqlite3_column_int64(stmt, 1);
    const int type = sqlite3_column_type(stmt, 2);
    if (kind == static_cast<sqlite3_int64>(StoredKind::Int) && type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max()) {
            return StoreValue(static_cast<std::int32_t>(value));
        }
    } else if (kind == static_cast<sqlite3_int64>(StoredKind::Float) && type == SQLITE_INTEGER) {
        const sqlite3_int64 bits = sqlite3_column_int64(stmt, 2);
        if (bits >= 0 && bits <= std::numeric_limits<std::uint32_t>::max()) {
            return StoreValue(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        }
    } else if (kind == static_cast<sqlite3_int64>(StoredKind::Text) &&
               (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
        return StoreValue(bytesOf(stmt, 2));
    }
    return std::nullopt;
}

// What the file is, read before SQLite opens it: SQLite would block for ever on a FIFO,
// open a -wal and rebuild the -shm beside a file that is no database at all, and beside a
// newer game's or another program's file it would leave a -wal and -shm of its own.
struct Header {
    bool missing = false;
    std::string odd; // why the path (or a file beside it) is no regular file
    std::string unreadable;
    bool notADatabase = false;
    std::uintmax_t size = 0;
    std::uint32_t pageSize = 0;
    std::optional<std::int32_t> version; // PRAGMA user_version, big-endian at offset 60
};

std::string kindName(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

std::uint32_t bigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

Header readHeader(const std::filesystem::path& file) {
    Header result;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        result.missing = errno == ENOENT;
        if (!result.missing) {
            result.unreadable = std::string("it cannot be examined (") + std::strerror(errno) + ")";
        }
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.odd = "it is " + kindName(info.st_mode) + ", not a save file";
        return result;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        struct stat beside {};
        const std::string path = file.string() + suffix;
        if (::stat(path.c_str(), &beside) == 0 && !S_ISREG(beside.st_mode)) {
            result.odd = path + " beside it is " + kindName(beside.st_mode);
            return result;
        }
    }
    // Non-blocking, and checked again on the open file, in case the path changed meanwhile.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.unreadable = std::string("it cannot be read (") + std::strerror(errno) + ")";
        return result;
    }
    std::array<unsigned char, 100> header{};
    std::size_t got = 0;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.odd = "it is " + kindName(info.st_mode) + ", not a save file";
    } else {
        result.size = static_cast<std::uintmax_t>(info.st_size);
        while (got < header.size()) {
            const ssize_t n = ::read(fd, header.data() + got, header.size() - got);
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (!result.odd.empty() || result.size == 0) {
        return result; // an empty file is a new database
    }
    if (got < header.size() || std::memcmp(header.data(), "SQLite format 3", 16) != 0) {
        result.notADatabase = true;
        return result;
    }
    const std::uint32_t pageSize = bigEndian(&header[16], 2);
    result.pageSize = pageSize == 1 ? 65536 : pageSize;
    result.version = std::bit_cast<std::int32_t>(bigEndian(&header[60], 4));
    return result;
}

std::string unusableMessage(const std::filesystem::path& file, const std::string& reason) {
    return "Save file " + file.string() + " cannot be used: " + reason +
           ". It was left untouched; this session is played without saving.";
}

std::string versionReason(std::int32_t version) {
    if (version > kSaveSchemaVersion) {
        return "it was written by a newer version of the game (save format " +
               std::to_string(version) + ")";
    }
    return "its save format " + std::to_string(version) + " is unknown";
}

enum class Outcome { Opened, Damaged, Unusable };

struct Attempt {
    Outcome outcome = Outcome::Unusable;
    std::string reason;
    std::unique_ptr<SqliteStore> backend;
    std::map<std::string, StoreValue, std::less<>> contents;
    std::vector<std::string> skipped; // rows this version cannot read, reported if opened
};

Attempt failWith(Outcome outcome, std::string reason) {
    Attempt attempt;
    attempt.outcome = outcome;
    attempt.reason = std::move(reason);
    return attempt;
}

// A failed step while checking: damage, or a reason to leave the file alone.
Attempt failedStep(sqlite3* db, int rc, const char* what) {
    return failWith(isDamage(rc) ? Outcome::Damaged : Outcome::Unusable,
                    std::string(what) + ": " + errorText(db, rc));
}

bool exists(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::uintmax_t sizeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
}

// Percent-escapes a path for a file: URI, so any name survives the trip.
std::string uriOf(const std::filesystem::path& file) {
    std::string uri = "file:";
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(file, ec);
    for (const char c : (ec ? file : full).string()) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += c;
        } else {
            std::array<char, 4> hex{};
            std::snprintf(hex.data(), hex.size(), "%%%02X", u);
            uri += hex.data();
        }
    }
    return uri;
}

// The layout of table kv this version writes: key (the primary key), kind, value.
bool usableKv(sqlite3* db, std::string* why) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('kv')", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        *why = "its table kv cannot be read";
        return false;
    }
    std::map<std::string, std::pair<std::string, int>> columns;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* name = sqlite3_column_text(stmt, 0);
        const auto* type = sqlite3_column_text(stmt, 1);
        std::string declared = type != nullptr ? reinterpret_cast<const char*>(type) : "";
        for (char& c : declared) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        columns[name != nullptr ? reinterpret_cast<const char*>(name) : ""] = {
            declared, sqlite3_column_int(stmt, 2)};
    }
    sqlite3_finalize(stmt);
    const bool ours = columns.size() == 3 && columns.contains("key") &&
                      columns["key"] == std::pair<std::string, int>("TEXT", 1) &&
                      columns.contains("kind") && columns["kind"].second == 0 &&
                      columns.contains("value") && columns["value"].second == 0;
    if (!ours) {
        *why = "its table kv is not laid out as a Greenrow save's";
    }
    return ours;
}

// Everything that can be learnt without writing a byte, on a read-only connection. A file
// without a log beside it is opened immutable, as even a read-only reader of a log-mode
// file would otherwise create the -wal and -shm.
struct Checked {
    std::optional<Attempt> failure;
    bool fresh = false; // nothing in it yet: the schema is still to be made
};

Checked checkReadOnly(const std::filesystem::path& file, const Header& header) {
    const std::string wal = file.string() + "-wal";
    const bool quiet = !exists(wal) && !exists(file.string() + "-journal");
    Connection db;
    const std::string uri = uriOf(file) + (quiet ? "?immutable=1" : "");
    const int openRc =
        sqlite3_open_v2(uri.c_str(), db.out(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (openRc != SQLITE_OK) {
        return {failWith(Outcome::Unusable, "it cannot be opened: " + errorText(db.get(), openRc))};
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kOpenBusyTimeoutMs);

    const RunResult version = run(db.get(), "PRAGMA user_version");
    if (version.rc != SQLITE_OK || version.rows.empty()) {
        return {failedStep(db.get(), version.rc, "reading it failed")};
    }
    const auto storedVersion =
        static_cast<std::int32_t>(std::strtoll(version.rows.front().c_str(), nullptr, 10));
    if (storedVersion < 0 || storedVersion > kSaveSchemaVersion) {
        return {failWith(Outcome::Unusable, versionReason(storedVersion))};
    }

    // Tables and views other than kv are another program's; SQLite's own are not counted.
    const RunResult others = run(db.get(), "SELECT name FROM sqlite_schema WHERE type IN "
                                           "('table', 'view') AND name <> 'kv' AND name NOT "
                                           "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    const RunResult kv =
        run(db.get(), "SELECT type FROM sqlite_schema WHERE name = 'kv' AND type <> 'index'");
    if (others.rc != SQLITE_OK || kv.rc != SQLITE_OK) {
        return {
            failedStep(db.get(), others.rc != SQLITE_OK ? others.rc : kv.rc, "reading it failed")};
    }
    const auto foreign = [](const std::string& why) {
        return Checked{failWith(Outcome::Unusable, "it is not a Greenrow save (" + why + ")")};
    };
    if (!others.rows.empty()) {
        std::string names;
        for (const auto& name : others.rows) {
            names += (names.empty() ? "" : ", ") + printable(name);
        }
        return foreign("it holds tables of its own: " + names);
    }
    Checked checked;
    if (storedVersion == 0) {
        if (!kv.rows.empty()) {
            return foreign("it has a table kv but no save format");
        }
        checked.fresh = true; // an empty database: nothing of anybody's to keep
    } else if (kv.rows.empty()) {
        return foreign("it has no table kv");
    } else if (kv.rows.front() != "table") {
        return foreign("its kv is a " + kv.rows.front() + ", not a table");
    } else if (std::string why; !usableKv(db.get(), &why)) {
        return foreign(why);
    }

    const RunResult check = run(db.get(), "PRAGMA integrity_check");
    if (check.rc != SQLITE_OK) {
        return {failedStep(db.get(), check.rc, "checking it failed")};
    }
    if (check.rows.empty() || check.rows.front() != "ok") {
        std::string report = check.rows.empty() ? std::string("nothing") : check.rows.front();
        for (char& c : report) {
            c = c == '\n' ? ' ' : c;
        }
        return {failWith(Outcome::Damaged, "the integrity check reports: " + report)};
    }

    // SQLite reads a short last page as zeros, so a file cut short can pass every check
    // above. With a log holding pages the file may lag behind, but never by part of a page.
    const RunResult pages = run(db.get(), "PRAGMA page_count");
    if (pages.rc != SQLITE_OK || pages.rows.empty()) {
        return {failedStep(db.get(), pages.rc, "checking it failed")};
    }
    const auto expected =
        static_cast<std::uintmax_t>(std::strtoull(pages.rows.front().c_str(), nullptr, 10)) *
        header.pageSize;
    const bool logHoldsPages = sizeOf(wal) > 32;
    if (header.pageSize == 0 || header.size % header.pageSize != 0 ||
        (logHoldsPages ? header.size > expected : header.size != expected)) {
        return {failWith(Outcome::Damaged, "its size (" + std::to_string(header.size) +
                                               " bytes) does not match its " + pages.rows.front() +
                                               " pages")};
    }
    return checked;
}

Attempt openOnce(const std::filesystem::path& file) {
    const Header header = readHeader(file);
    if (!header.odd.empty()) {
        return failWith(Outcome::Unusable, header.odd);
    }
    if (!header.unreadable.empty()) {
        return failWith(Outcome::Unusable, header.unreadable);
    }
    if (header.notADatabase) {
        return failWith(Outcome::Damaged, "it is not a database");
    }
    if (header.version && (*header.version < 0 || *header.version > kSaveSchemaVersion)) {
        return failWith(Outcome::Unusable, versionReason(*header.version));
    }

    // A missing or empty file is a new save; anything else is checked before a byte is written.
    bool fresh = header.missing || header.size == 0;
    if (!fresh) {
        Checked checked = checkReadOnly(file, header);
        if (checked.failure) {
            return std::move(*checked.failure);
        }
        fresh = checked.fresh;
    }

    Connection db;
    const int openRc = sqlite3_open_v2(file.c_str(), db.out(),
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (openRc != SQLITE_OK) {
        return failWith(Outcome::Unusable, "it cannot be opened: " + errorText(db.get(), openRc));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    // Until the file is set up and read, closing must not fold its WAL into it: a file that
    // is left alone keeps exactly the bytes it had.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kOpenBusyTimeoutMs);
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return failWith(Outcome::Unusable, "it is read-only (no permission to write)");
    }

    const RunResult journal = run(db.get(), "PRAGMA journal_mode = WAL");
    if (journal.rc != SQLITE_OK) {
        return failedStep(db.get(), journal.rc, "preparing it failed");
    }
    if (journal.rows.empty() || journal.rows.front() != "wal") {
        return failWith(Outcome::Unusable, "its write-ahead log cannot be created beside it");
    }
    if (const RunResult sync = run(db.get(), "PRAGMA synchronous = NORMAL"); sync.rc != SQLITE_OK) {
        return failedStep(db.get(), sync.rc, "preparing it failed");
    }

    if (fresh) {
        const char* steps[] = {"BEGIN IMMEDIATE", kCreateSchema, kSetVersion, "COMMIT"};
        for (const char* step : steps) {
            if (const RunResult r = run(db.get(), step); r.rc != SQLITE_OK) {
                Attempt failed = failedStep(db.get(), r.rc, "setting it up failed");
                if (sqlite3_get_autocommit(db.get()) == 0) {
                    run(db.get(), "ROLLBACK");
                }
                return failed;
            }
        }
    }

    Attempt attempt;
    {
        sqlite3_stmt* rows = nullptr;
        int rc =
            sqlite3_prepare_v2(db.get(), "SELECT key, kind, value FROM kv", -1, &rows, nullptr);
        if (rc != SQLITE_OK) {
            return failedStep(db.get(), rc, "reading it failed");
        }
        while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
            const int keyType = sqlite3_column_type(rows, 0);
            std::string key = bytesOf(rows, 0);
            std::optional<StoreValue> value;
            if (keyType == SQLITE_TEXT || keyType == SQLITE_BLOB) {
                value = decodeValue(rows);
            }
            if (!value) {
                attempt.skipped.push_back("Save file " + file.string() +
                                          ": skipped the unreadable entry \"" + printable(key) +
                                          "\" (kind " +
                                          std::to_string(sqlite3_column_int64(rows, 1)) + ").");
                continue;
            }
            attempt.contents.insert_or_assign(std::move(key), std::move(*value));
        }
        sqlite3_finalize(rows);
        if (rc != SQLITE_DONE) {
            return failedStep(db.get(), rc, "reading it failed");
        }
    }

    std::string error;
    attempt.backend = SqliteStore::create(db.get(), &error);
    if (!attempt.backend) {
        return failWith(Outcome::Unusable, "it is not laid out as expected: " + error);
    }
    db.release();
    attempt.outcome = Outcome::Opened;
    return attempt;
}

// Moves the file and its -wal and -shm (and -journal) into a dated folder beside it, the
// SQLite names kept so the set can still be opened together. Reports what went where.
bool moveAside(const std::filesystem::path& file, const std::string& reason,
               std::vector<std::string>& messages, std::optional<std::filesystem::path>& aside) {
    const SaveMover::Result result = SaveMover(file).moveAside("damaged");
    if (result.failure) {
        messages.push_back("Save file " + file.string() + " is damaged (" + reason + ") but " +
                           *result.failure + "." +
                           (result.moved.empty() ? std::string()
                                                 : " Already moved: " + movedList(result.moved) +
                                                       "; the next start finishes the move.") +
                           " This session is played without saving.");
        return false;
    }
    messages.push_back("Save file " + file.string() + " was damaged (" + reason +
                       ") and was moved aside to " + movedList(result.moved) +
                       "; a new save was started.");
    aside = result.folder;
    return true;
}

// A log or journal beside a missing or empty file belongs to a save that is gone (a kill
// between the renames of an older build, or a file deleted by hand); SQLite would delete it
// or replay it into the new save, so it is kept aside instead.
bool moveOrphansAside(const std::filesystem::path& file, std::vector<std::string>& messages) {
    struct stat info {};
    const bool missing = ::stat(file.c_str(), &info) != 0 && errno == ENOENT;
    const bool empty = !missing && S_ISREG(info.st_mode) && info.st_size == 0;
    if (!missing && !empty)
        return true;
    if (!exists(file.string() + "-wal") && !exists(file.string() + "-journal"))
        return true;
    const SaveMover::Result result = SaveMover(file).moveAside("orphaned");
    const std::string what = "Save file " + file.string() + " was " +
                             (missing ? "missing" : "empty") + " but a log was beside it";
    if (result.failure) {
        messages.push_back(what + " that could not be moved aside: " + *result.failure +
                           ". This session is played without saving.");
        return false;
    }
    messages.push_back(what + "; it was moved aside to " + movedList(result.moved) +
                       " and a new save was started.");
    return true;
}

} // namespace

std::unique_ptr<SqliteStore> SqliteStore::create(sqlite3* db, std::string* error) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(db));
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&store->begin_, "BEGIN IMMEDIATE"},
        {&store->commit_, "COMMIT"},
        {&store->rollback_, "ROLLBACK"},
        {&store->clear_, "DELETE FROM kv"},
        {&store->upsert_, "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = "
                          "excluded.value"},
        {&store->remove_, "DELETE FROM kv WHERE key = ?1"},
    };
    for (const auto& [slot, sql] : statements) {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
        if (rc != SQLITE_OK) {
            if (error != nullptr) {
                *error = errorText(db, rc);
            }
            store->db_ = nullptr; // the caller keeps the connection
            return nullptr;
        }
    }
    // The checks are passed: from here on closing may fold the WAL back into the file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db, kFrameBusyTimeoutMs);
    return store;
}

SqliteStore::~SqliteStore() {
    for (sqlite3_stmt* stmt : {begin_, commit_, rollback_, clear_, upsert_, remove_}) {
        sqlite3_finalize(stmt); // harmless on null
    }
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
    }
}

std::optional<std::string> SqliteStore::commit(const StoreChanges& changes) {
    if (changes.empty()) {
        return std::nullopt;
    }
    const int beginRc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (beginRc != SQLITE_DONE) {
        return "saving could not start: " + errorText(db_, beginRc);
    }
    auto failure = apply(changes);
    if (!failure) {
        const int commitRc = sqlite3_step(commit_);
        sqlite3_reset(commit_);
        if (commitRc != SQLITE_DONE) {
            failure = "saving could not finish: " + errorText(db_, commitRc);
        }
    }
    if (failure && sqlite3_get_autocommit(db_) == 0) {
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
    }
    return failure;
}

std::optional<std::string> SqliteStore::apply(const StoreChanges& changes) {
    // Steps one bound statement and leaves it ready (and unbound) for the next use.
    const auto finish = [this](sqlite3_stmt* stmt) -> std::optional<std::string> {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) {
            return "saving failed: " + errorText(db_, rc);
        }
        return std::nullopt;
    };
    const auto bindText = [](sqlite3_stmt* stmt, int index, const std::string& text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
            return SQLITE_TOOBIG;
        }
        // Explicit length: embedded NUL bytes are kept; SQLITE_STATIC as the text outlives
        // the step.
        return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_STATIC);
    };

    if (changes.cleared) {
        if (auto failure = finish(clear_)) {
            return failure;
        }
    }
    for (const auto& [key, change] : changes.keys) {
        sqlite3_stmt* stmt = change ? upsert_ : remove_;
        int rc = bindText(stmt, 1, key);
        if (rc == SQLITE_OK && change) {
            if (const auto* i = std::get_if<std::int32_t>(&*change)) {
                rc = sqlite3_bind_int(stmt, 2, static_cast<int>(StoredKind::Int));
                if (rc == SQLITE_OK) {
                    rc = sqlite3_bind_int64(stmt, 3, *i);
                }
            } else if (const auto* f = std::get_if<float>(&*change)) {
                rc = sqlite3_bind_int(stmt, 2, static_cast<int>(StoredKind::Float));
                if (rc == SQLITE_OK) {
                    rc = sqlite3_bind_int64(stmt, 3, std::bit_cast<std::uint32_t>(*f));
                }
            } else {
                rc = sqlite3_bind_int(stmt, 2, static_cast<int>(StoredKind::Text));
                if (rc == SQLITE_OK) {
                    rc = bindText(stmt, 3, std::get<std::string>(*change));
                }
            }
        }
        if (rc != SQLITE_OK) {
            sqlite3_clear_bindings(stmt);
            return "saving failed: " + errorText(db_, rc);
        }
        if (auto failure = finish(stmt)) {
            return failure;
        }
    }
    return std::nullopt;
}

OpenedStore openSaveStore(const std::filesystem::path& file) {
    OpenedStore opened;
    const auto memoryOnly = [&opened]() {
        opened.store = std::make_unique<SaveStore>();
        opened.onDisk = false;
        return std::move(opened);
    };

    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            opened.messages.push_back(
                unusableMessage(file, "its folder cannot be created (" + ec.message() + ")"));
            return memoryOnly();
        }
    }

    // Before SQLite opens anything: a move a kill cut short is finished, and a log that lost
    // its file is kept out of the new save.
    if (auto finished = SaveMover(file).finishInterrupted()) {
        if (finished->failure) {
            opened.messages.push_back("Save file " + file.string() +
                                      " was being moved aside when the game stopped, and the "
                                      "move cannot be finished: " +
                                      *finished->failure +
                                      ". This session is played without saving.");
            return memoryOnly();
        }
        opened.messages.push_back("Save file " + file.string() +
                                  " was being moved aside when the game stopped; the move is "
                                  "finished, its files are in " +
                                  finished->folder.string() + ".");
    }
    if (auto replaced = finishInterruptedReplace(file)) {
        opened.messages.push_back(replaced->message);
        if (replaced->failed)
            return memoryOnly();
    }
    if (!moveOrphansAside(file, opened.messages))
        return memoryOnly();

    for (int tries = 0; tries < 2; ++tries) {
        Attempt attempt = openOnce(file);
        switch (attempt.outcome) {
        case Outcome::Opened:
            opened.store = std::make_unique<SaveStore>(std::move(attempt.backend),
                                                       std::move(attempt.contents));
            opened.onDisk = true;
            opened.messages.insert(opened.messages.end(), attempt.skipped.begin(),
                                   attempt.skipped.end());
            return opened;
        case Outcome::Unusable:
            opened.messages.push_back(unusableMessage(file, attempt.reason));
            return memoryOnly();
        case Outcome::Damaged:
            if (tries > 0) {
                // A fresh file that still reads as damaged is a fault of the system, not of
                // the save; nothing more is moved.
                opened.messages.push_back("The new save file " + file.string() +
                                          " cannot be set up: " + attempt.reason +
                                          ". This session is played without saving.");
                return memoryOnly();
            }
            if (!moveAside(file, attempt.reason, opened.messages, opened.damagedAside)) {
                return memoryOnly();
            }
            break;
        }
    }
    return memoryOnly();
}

} // namespace greenrow
