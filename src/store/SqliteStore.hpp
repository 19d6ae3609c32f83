// SqliteStore: the save store's SQLite backend, and openSaveStore(), which opens the save
// file, sets aside a damaged one and falls back to a memory store when the file cannot be used.
#pragma once

#include "engine/SaveStore.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace greenrow {

// PRAGMA user_version of the files this build writes; a larger one is from a newer game.
inline constexpr std::int32_t kSaveSchemaVersion = 1;

// How each row's value is kept in table kv; the column `kind` holds one of these.
enum class StoredKind : std::int32_t {
    Int = 0,   // INTEGER, the int32 value
    Float = 1, // INTEGER, the float's 32-bit pattern (exact for -0, denormals and NaN)
    Text = 2,  // TEXT, the bytes as given (embedded NUL included)
};

struct OpenedStore {
    std::unique_ptr<SaveStore> store;
    // For the player and the log: why the file was not used, where a damaged one went.
    std::vector<std::string> messages;
    bool onDisk = false;
    // Where a damaged save was moved aside before the new one was started.
    std::optional<std::filesystem::path> damagedAside;
};

// Opens (creating if missing, parent folder included) the save file. Never fails: a file
// that cannot be used gives a memory-only store and messages that say why.
OpenedStore openSaveStore(const std::filesystem::path& file);

class SqliteStore : public StoreBackend {
public:
    // Takes an open connection whose schema is in place; prepares the statements once.
    // Returns nothing (and closes nothing) when a statement cannot be prepared.
    static std::unique_ptr<SqliteStore> create(sqlite3* db, std::string* error);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<std::string> commit(const StoreChanges& changes) override;

private:
    explicit SqliteStore(sqlite3* db) : db_(db) {}
    std::optional<std::string> apply(const StoreChanges& changes);

    sqlite3* db_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

} // namespace greenrow
