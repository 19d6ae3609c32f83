// Save store benchmarks: the end-of-frame commit of a few changed keys and of none, against
// a bare SQLite transaction writing the same rows, so the store's own overhead shows; and the
// start-up open of a large save with all its checks, against the full check alone.
#include "store/SqliteStore.hpp"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <sqlite3.h>
#include <stdlib.h>
#include <string>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one benchmark, removed with it.
class TempDir {
public:
    // mkdtemp creates the folder and writes its unique name over the six X's, so the pattern must
    // be a mutable string; path_ is set only once the folder exists.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "greenrow-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    // The error_code overload keeps a failed removal from throwing, which would end the program if
    // it happened in a destructor.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the other still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

constexpr int kChangedKeys = 5;
constexpr int kSavedKeys = 200; // about what a played-in save holds

// Built on the first call and kept for the whole run, so the timed loops create no key strings and
// the bare benchmark can bind their bytes without copying. None of the names matches the "Key0" to
// "Key199" rows, so the first round inserts five rows and later rounds update them.
const std::array<std::string, kChangedKeys>& changedKeys() {
    static const std::array<std::string, kChangedKeys> keys = {"Dinero", "hojas", "Exp",
                                                               "MacetaNumero0", "MacetaNumero1"};
    return keys;
}

// Opens a store on disk with kSavedKeys integers already committed, so a benchmark starts with
// nothing pending. On failure it marks the state as skipped and returns null, and the caller just
// returns.
std::unique_ptr<SaveStore> filledStore(const fs::path& file, benchmark::State& state) {
    OpenedStore opened = openSaveStore(file);
    if (!opened.onDisk) {
        state.SkipWithError("the store did not open on disk");
        return nullptr;
    }
    for (int i = 0; i < kSavedKeys; ++i) {
        opened.store->setInt("Key" + std::to_string(i), i);
    }
    // commit() gives a value that tests true when it failed.
    if (opened.store->commit()) {
        state.SkipWithError("the first commit failed");
        return nullptr;
    }
    // A member of a local is not moved implicitly, so the unique_ptr has to be moved out by hand.
    return std::move(opened.store);
}

void BM_StoreCommitFiveChangedKeys(benchmark::State& state) {
    // Declared before the store so that it is destroyed after it: the store goes first, then its
    // folder is removed.
    TempDir dir;
    auto store = filledStore(dir.path() / "save.db", state);
    if (!store) {
        return;
    }
    std::int32_t value = 0;
    for (auto _ : state) {
        // A new value each round makes all five keys differ from what was last committed, so each
        // commit has rows to write.
        ++value;
        for (const auto& key : changedKeys()) {
            store->setInt(key, value);
        }
        if (store->commit()) {
            state.SkipWithError("commit failed");
            break;
        }
    }
}
BENCHMARK(BM_StoreCommitFiveChangedKeys);

void BM_StoreCommitNothing(benchmark::State& state) {
    TempDir dir;
    auto store = filledStore(dir.path() / "save.db", state);
    if (!store) {
        return;
    }
    // Nothing is set after filledStore's commit, so this times the commit of a frame that changed
    // nothing.
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->commit());
    }
}
BENCHMARK(BM_StoreCommitNothing);

// The same five upserts with the same table, pragmas and prepared statements, and nothing else.
void BM_BareSqliteFiveRows(benchmark::State& state) {
    TempDir dir;
    sqlite3* db = nullptr;
    const std::string file = (dir.path() / "bare.db").string();
    // With WAL and synchronous = NORMAL a commit appends to the log without waiting for a disk
    // sync, which is left to checkpoints; other settings would make the two commit times
    // incomparable.
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
                     "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                     "value) WITHOUT ROWID; PRAGMA user_version = 1",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is read before the close.
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
    sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
    sqlite3_prepare_v3(db,
                       "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                       "DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    // Runs a statement that returns no rows, so success is SQLITE_DONE. The reset makes it ready
    // to run again and keeps its bindings. A statement that failed to prepare is null, and
    // stepping it yields an error code, hence false.
    const auto step = [](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    };
    // The same number of rows as filledStore writes, in one transaction, so both benchmarks update
    // a table of like size.
    bool ok = step(begin);
    for (int i = 0; ok && i < kSavedKeys; ++i) {
        const std::string key = "Key" + std::to_string(i);
        // SQLITE_TRANSIENT has SQLite copy the text, as key dies at the end of each pass while the
        // binding lives on.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, 0);
        sqlite3_bind_int64(upsert, 3, i);
        ok = step(upsert);
    }
    ok = ok && step(commit);

    std::int64_t value = 0;
    for (auto _ : state) {
        // Catches a failure from the filling or from the round before; once ok is false the
        // remaining steps of a round are skipped.
        if (!ok) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        ++value;
        ok = step(begin);
        for (const auto& key : changedKeys()) {
            // SQLITE_STATIC skips the copy, which is valid because the strings in changedKeys()
            // outlive the statement.
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, 0);
            sqlite3_bind_int64(upsert, 3, value);
            ok = ok && step(upsert);
        }
        ok = ok && step(commit);
    }
    // Statements must be finalized before the close, since sqlite3_close refuses a connection that
    // still has some. Finalizing a null one does nothing.
    for (sqlite3_stmt* stmt : {begin, commit, upsert}) {
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteFiveRows);

constexpr int kLargeSaveKeys = 20000; // far more than any played save holds

// Writes the large save once and closes it, as the last run would have left it.
bool writeLargeSave(const fs::path& file, benchmark::State& state) {
    OpenedStore opened = openSaveStore(file);
    if (!opened.onDisk) {
        state.SkipWithError("the store did not open on disk");
        return false;
    }
    for (int i = 0; i < kLargeSaveKeys; ++i) {
        // The literal is split after each \xBA because a hex escape takes in all hex digits that
        // follow: "\xBA3" would be read as one escape, too large for a char.
        opened.store->setString("MacetaNumero" + std::to_string(i), "False\xC2\xBA"
                                                                    "3\xC2\xBA"
                                                                    "2021/3/7 9:5:0");
    }
    if (opened.store->commit()) {
        state.SkipWithError("the first commit failed");
        return false;
    }
    return true;
}

// The whole open at start: header, read-only checks, WAL, reading every row.
void BM_StoreOpenLargeSave(benchmark::State& state) {
    TempDir dir;
    const fs::path file = dir.path() / "save.db";
    if (!writeLargeSave(file, state)) {
        return;
    }
    for (auto _ : state) {
        // The opened store is destroyed at the end of each round, so the time covers its closing
        // as well, and the next round opens the file anew.
        OpenedStore opened = openSaveStore(file);
        if (!opened.onDisk) {
            state.SkipWithError("the save was not adopted");
            break;
        }
        benchmark::DoNotOptimize(opened.store->contents().size());
    }
    // The size of the main database file alone, without any log beside it.
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_StoreOpenLargeSave)->Unit(benchmark::kMillisecond);

// The full check alone, on the same save, so its share of the open shows.
void BM_IntegrityCheckLargeSave(benchmark::State& state) {
    TempDir dir;
    const fs::path file = dir.path() / "save.db";
    if (!writeLargeSave(file, state)) {
        return;
    }
    sqlite3* db = nullptr;
    // immutable=1 tells SQLite that the file cannot change, so it takes no locks and looks for no
    // changes; writeLargeSave has let go of its store by then. The parameter is only understood
    // with SQLITE_OPEN_URI.
    const std::string uri = "file:" + file.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    // The connection is opened once, outside the loop, so opening is not timed and later rounds
    // may find pages already cached.
    for (auto _ : state) {
        if (sqlite3_exec(db, "PRAGMA integrity_check", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    sqlite3_close(db);
}
BENCHMARK(BM_IntegrityCheckLargeSave)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace greenrow
