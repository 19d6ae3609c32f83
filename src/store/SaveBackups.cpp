// SaveBackups: numbered copies ("<save name>-<n>.db", n growing), made with sqlite3_backup
// from a read-only connection, so making one never changes the save.
#include "store/SaveBackups.hpp"

#include "store/SaveLock.hpp"
#include "store/SaveMover.hpp"

#include <algorithm>
#include <charconv>
#include <sqlite3.h>
#include <system_error>

namespace greenrow {

namespace fs = std::filesystem;

namespace {

// The number of a backup file of `save`, or nothing for another file.
std::optional<long> backupNumber(const fs::path& save, const fs::path& file) {
    const std::string prefix = save.stem().string() + "-";
    const std::string name = file.filename().string();
    if (name.size() <= prefix.size() + 3 || name.compare(0, prefix.size(), prefix) != 0 ||
        file.extension() != ".db")
        return std::nullopt;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 3);
    long n = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || n <= 0)
        return std::nullopt;
    return n;
}

struct Db {
    sqlite3* db = nullptr;
    ~Db() {
        if (db != nullptr)
            sqlite3_close(db);
    }
};

bool isOurSave(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    bool ours = false;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 1)
        ours = true;
    sqlite3_finalize(stmt);
    if (!ours)
        return false;
    ours = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'kv'",
                           -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        ours = true;
    sqlite3_finalize(stmt);
    return ours;
}

// Copies the open database into `target` through a passing name, so only a whole copy takes
// the name. The reason on failure.
std::optional<std::string> copyFrom(sqlite3* source, const fs::path& target) {
    const fs::path partial = fs::path(target).concat(".part");
    Db copy;
    bool ok = sqlite3_open_v2(partial.c_str(), &copy.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(copy.db, "main", source, "main");
        ok = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        if (backup != nullptr)
            ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    sqlite3_close(copy.db);
    copy.db = nullptr;
    std::error_code ec;
    if (ok)
        fs::rename(partial, target, ec);
    if (!ok || ec) {
        fs::remove(partial, ec);
        return "cannot copy it to " + target.string();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> copySave(const fs::path& save, const fs::path& copy) {
    Db source;
    if (sqlite3_open_v2(save.c_str(), &source.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return "cannot read " + save.string();
    return copyFrom(source.db, copy);
}

fs::path backupsFolder(const fs::path& save) {
    return save.parent_path() / "backups";
}

std::vector<fs::path> listBackups(const fs::path& save) {
    std::vector<std::pair<long, fs::path>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(backupsFolder(save), ec))
        if (const auto n = backupNumber(save, entry.path()))
            found.emplace_back(*n, entry.path());
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> out;
    for (auto& [n, path] : found)
        out.push_back(std::move(path));
    return out;
}

BackupResult backUpSave(const fs::path& save, std::size_t keep) {
    BackupResult result;
    std::error_code ec;
    if (!fs::is_regular_file(save, ec) || fs::file_size(save, ec) == 0)
        return result; // nothing saved yet, or not a file the game would use
    Db source;
    if (sqlite3_open_v2(save.c_str(), &source.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        !isOurSave(source.db))
        return result;

    const fs::path folder = backupsFolder(save);
    fs::create_directories(folder, ec);
    if (ec) {
        result.messages.push_back("no backup of " + save.string() + ": cannot make " +
                                  folder.string() + ": " + ec.message());
        return result;
    }
    const auto existing = listBackups(save);
    const long next = existing.empty() ? 1 : *backupNumber(save, existing.front()) + 1;
    const fs::path target = folder / (save.stem().string() + "-" + std::to_string(next) + ".db");
    if (copyFrom(source.db, target)) {
        result.messages.push_back("no backup of " + save.string() + ": the copy failed");
        return result;
    }
    result.written = target;
    const auto all = listBackups(save);
    for (std::size_t i = keep; i < all.size(); ++i)
        fs::remove(all[i], ec);
    return result;
}

std::optional<std::string> restoreBackup(const fs::path& save, int n) {
    const auto all = listBackups(save);
    if (n < 1 || static_cast<std::size_t>(n) > all.size())
        return "there is no backup " + std::to_string(n) + " of " + save.string() + " (" +
               std::to_string(all.size()) + " kept in " + backupsFolder(save).string() + ")";
    const fs::path& chosen = all[static_cast<std::size_t>(n) - 1];
    // A copy of the game playing on the save would keep writing to the files moved away.
    std::optional<std::string> inUse;
    const SaveLock lock = SaveLock::take(save, &inUse);
    if (inUse)
        return *inUse + "; close that copy first (nothing was changed)";
    std::error_code ec;
    // Copied first beside the save, so a failure leaves the current save as it was.
    const fs::path incoming = fs::path(save).concat(".restoring");
    fs::copy_file(chosen, incoming, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return "cannot copy " + chosen.string() + ": " + ec.message();
    const ReplaceResult replaced = replaceSave(save, incoming, "before-restore");
    if (replaced.failure && !replaced.begun)
        fs::remove(incoming, ec);
    return replaced.failure;
}

} // namespace greenrow
