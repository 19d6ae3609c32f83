// SaveBackups: numbered copies ("<save file name>-<n>.db", n growing), made with sqlite3_backup
// from a read-only connection, so making one never changes the save.
#include "store/SaveBackups.hpp"

#include "store/SaveLock.hpp"
#include "store/SaveMover.hpp"

#include <algorithm>
#include <fstream>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <tuple>

namespace greenrow {

namespace fs = std::filesystem;

namespace {

// The digits of a backup number: no sign, no leading zero, at most kMaxBackupNumber.
std::optional<std::uint64_t> numberOf(std::string_view digits) {
    if (digits.empty() || digits.size() > 9 || digits.front() == '0')
        return std::nullopt;
    std::uint64_t n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n <= kMaxBackupNumber ? std::optional(n) : std::nullopt;
}

// The number of a backup file of `save`, or nothing for another file. The series is named
// by the save's whole file name, so a.db and a.sqlite in one folder keep apart; the older
// name by the stem alone is still read for a save ending in .db, as those were made.
std::optional<std::uint64_t> backupNumber(const fs::path& save, const fs::path& file) {
    const std::string name = file.filename().string();
    if (!name.ends_with(".db"))
        return std::nullopt;
    const std::string_view body(name.data(), name.size() - 3);
    for (const std::string& prefix :
         {save.filename().string() + "-",
          save.extension() == ".db" ? save.stem().string() + "-" : std::string()}) {
        if (!prefix.empty() && body.size() > prefix.size() && body.starts_with(prefix))
            if (const auto n = numberOf(body.substr(prefix.size())))
                return n;
    }
    return std::nullopt;
}

fs::path keptNote(const fs::path& save) {
    return backupsFolder(save) / (save.filename().string() + ".kept");
}

// The local calendar day of `t`, as a count of days.
long dayOf(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    std::tm date{};
    date.tm_year = local.tm_year;
    date.tm_mon = local.tm_mon;
    date.tm_mday = local.tm_mday;
    return static_cast<long>(timegm(&date) / 86400);
}

// Closes the connection on every return path. SQLite usually hands back a handle even when opening
// fails, and that one must be closed as well.
struct Db {
    sqlite3* db = nullptr;
    ~Db() {
        if (db != nullptr)
            sqlite3_close(db);
    }
};

// A save of ours has user_version 1 and a table named "kv"; both are required, since another
// program's database may well use version 1.
bool isOurSave(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    bool ours = false;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 1)
        ours = true;
    // Finalizing a null statement does nothing, so this also covers a failed prepare. A statement
    // left open would keep sqlite3_close from closing the connection.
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

// Every row of kv, in key order, with its stored type: two saves alike hold the same game.
using Rows = std::vector<std::tuple<std::string, std::int64_t, int, std::string>>;
std::optional<Rows> rowsOf(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM kv ORDER BY key", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return std::nullopt;
    Rows rows;
    int rc = SQLITE_OK;
    const auto bytes = [&stmt](int column) {
        const void* data = sqlite3_column_blob(stmt, column);
        const int size = sqlite3_column_bytes(stmt, column);
        return data != nullptr && size > 0
                   ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                   : std::string();
    };
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows.emplace_back(bytes(0), sqlite3_column_int64(stmt, 1), sqlite3_column_type(stmt, 2),
                          bytes(2));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return rows;
}

// Copies the open database into `target` through a passing name, so only a whole copy takes
// the name. The reason on failure.
std::optional<std::string> copyFrom(sqlite3* source, const fs::path& target) {
    // The ".part" ending also keeps an unfinished copy out of listBackups, which accepts only
    // ".db".
    const fs::path partial = fs::path(target).concat(".part");
    Db copy;
    bool ok = sqlite3_open_v2(partial.c_str(), &copy.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(copy.db, "main", source, "main");
        // -1 copies all pages in one step; any result but SQLITE_DONE, a busy database included,
        // counts as failure.
        ok = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        if (backup != nullptr)
            ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    // Closed before the rename, so the file is complete when it takes its final name. The pointer
    // is then cleared, or the destructor would close it twice.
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

// Does not check that the file is a save of ours, as backUpSave does.
std::optional<std::string> copySave(const fs::path& save, const fs::path& copy) {
    Db source;
    if (sqlite3_open_v2(save.c_str(), &source.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return "cannot read " + save.string();
    return copyFrom(source.db, copy);
}

fs::path backupsFolder(const fs::path& save) {
    return save.parent_path() / "backups";
}

std::vector<BackupFile> listBackupFiles(const fs::path& save) {
    std::vector<BackupFile> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(backupsFolder(save), ec)) {
        const auto n = backupNumber(save, entry.path());
        struct stat info {};
        if (n && ::stat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
            found.push_back({entry.path(), *n, info.st_mtime});
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.number > b.number; });
    return found;
}

std::vector<fs::path> listBackups(const fs::path& save) {
    std::vector<fs::path> out;
    for (auto& backup : listBackupFiles(save))
        out.push_back(std::move(backup.path));
    return out;
}

std::vector<bool> backupsKept(const std::vector<BackupFile>& newestFirst,
                              std::optional<std::uint64_t> pinned, std::time_t now) {
    std::vector<bool> kept(newestFirst.size(), false);
    const long today = dayOf(now);
    std::optional<long> lastDay;
    for (std::size_t i = 0; i < newestFirst.size(); ++i) {
        const long day = dayOf(newestFirst[i].written);
        // Newest first, so the first of each day met is that day's newest.
        const bool newestOfItsDay = day != lastDay && (!lastDay || day < *lastDay);
        if (newestOfItsDay)
            lastDay = day;
        kept[i] = i < kKeptNewest || newestFirst[i].number == pinned ||
                  (newestOfItsDay && day <= today && today - day < kKeptDays);
    }
    return kept;
}

void keepNewestBackup(const fs::path& save) {
    const auto all = listBackupFiles(save);
    if (all.empty())
        return;
    const fs::path note = keptNote(save);
    const fs::path part = fs::path(note).concat(".part");
    {
        std::ofstream out(part, std::ios::trunc);
        out << all.front().number << '\n';
        if (!out.flush())
            return;
    }
    std::error_code ec;
    fs::rename(part, note, ec);
}

std::optional<std::uint64_t> keptBackup(const fs::path& save) {
    std::string digits;
    std::getline(std::ifstream(keptNote(save)), digits);
    return numberOf(digits);
}

BackupResult backUpSave(const fs::path& save) {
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
    const auto existing = listBackupFiles(save);
    if (!existing.empty()) {
        Db newest;
        const auto now = rowsOf(source.db);
        if (sqlite3_open_v2(existing.front().path.c_str(), &newest.db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK &&
            now && rowsOf(newest.db) == now) {
            result.sameAsNewest = true;
            return result;
        }
    }
    const std::uint64_t next = existing.empty() ? 1 : existing.front().number + 1;
    if (next > kMaxBackupNumber) {
        result.messages.push_back("no backup of " + save.string() + ": its backups are numbered " +
                                  "up to the last number; move them out of " + folder.string());
        return result;
    }
    const fs::path target =
        folder / (save.filename().string() + "-" + std::to_string(next) + ".db");
    if (copyFrom(source.db, target)) {
        result.messages.push_back("no backup of " + save.string() + ": the copy failed");
        return result;
    }
    result.written = target;
    const auto all = listBackupFiles(save);
    const auto kept = backupsKept(all, keptBackup(save), std::time(nullptr));
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!kept[i])
            fs::remove(all[i].path, ec);
    return result;
}

std::optional<std::string> newestBackupDate(const fs::path& save) {
    const auto all = listBackupFiles(save);
    if (all.empty())
        return std::nullopt;
    std::tm local{};
    localtime_r(&all.front().written, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return std::string(text);
}

std::optional<std::string> restoreBackup(const fs::path& save, int n) {
    const auto all = listBackups(save);
    if (n < 1 || static_cast<std::size_t>(n) > all.size())
        return "there is no backup " + std::to_string(n) + " of " + save.string() + " (" +
               std::to_string(all.size()) + " kept in " + backupsFolder(save).string() + ")";
    const fs::path chosen = all[static_cast<std::size_t>(n) - 1];
    // A copy of the game playing on the save would keep writing to the files moved away.
    std::optional<std::string> inUse;
    const SaveLock lock = SaveLock::take(save, &inUse);
    if (inUse)
        return *inUse + "; close that copy first (nothing was changed)";
    // The game from before the restore stays among the backups, whatever starts follow.
    keepNewestBackup(save);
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
