// SaveBackups: copies of the save, kept in a "backups" folder beside it. At each start,
// before the game writes anything, the save as the last run left it is copied there through
// SQLite's backup interface (a consistent copy, its journal folded in), unless it holds what
// the newest backup already does. They are kept by count and by age: the newest three, the
// newest of each of the last seven days, and the backup marked kept when the save was last
// found damaged, imported over or restored (the player's game from before that moment, which
// the starts after it must not push out). A backup can be put back in place of the save,
// which is moved aside first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace greenrow {

inline constexpr std::size_t kKeptNewest = 3;
inline constexpr int kKeptDays = 7;
// Numbers past this are no backup of ours (and could not be counted on from).
inline constexpr std::uint64_t kMaxBackupNumber = 999'999'999;

std::filesystem::path backupsFolder(const std::filesystem::path& save);

// One backup of a save: `<save file name>-<n>.db` in the backups folder, n from 1 up.
struct BackupFile {
    std::filesystem::path path;
    std::uint64_t number = 0;
    std::time_t written = 0;
};
// The backups of `save`, newest first; files that are not ours are ignored.
std::vector<BackupFile> listBackupFiles(const std::filesystem::path& save);
std::vector<std::filesystem::path> listBackups(const std::filesystem::path& save);

// Which of `newestFirst` stay, by the policy above, at `now` (local days).
std::vector<bool> backupsKept(const std::vector<BackupFile>& newestFirst,
                              std::optional<std::uint64_t> pinned, std::time_t now);

// Marks the newest backup as the one kept for good (until the next such moment): the save is
// about to be replaced, or was found damaged. Nothing when there is no backup.
void keepNewestBackup(const std::filesystem::path& save);
// The number of the backup kept that way, if it is still there.
std::optional<std::uint64_t> keptBackup(const std::filesystem::path& save);

struct BackupResult {
    std::optional<std::filesystem::path> written;
    bool sameAsNewest = false;         // nothing written: the newest backup holds it already
    std::vector<std::string> messages; // why nothing was written, when something went wrong
};
// Backs up `save` when it is a save of ours (a missing file, or someone else's, is left
// alone and needs no backup), then drops what the policy no longer keeps.
BackupResult backUpSave(const std::filesystem::path& save);

// A consistent copy of the save at `save` (its log folded in) as the new file `copy`, read
// through its own read-only connection, so the running game may hold the save meanwhile.
// The reason on failure; no partial copy is left.
std::optional<std::string> copySave(const std::filesystem::path& save,
                                    const std::filesystem::path& copy);

// Puts backup `n` (1 = the newest) in place of `save`; the current save and its journal
// files are moved aside first, under a dated name beside it. The reason on failure, with
// nothing changed.
std::optional<std::string> restoreBackup(const std::filesystem::path& save, int n);

// For the player after a damaged save was moved aside: the newest backup's date as
// "YYYY-MM-DD HH:MM", if there is one.
std::optional<std::string> newestBackupDate(const std::filesystem::path& save);

} // namespace greenrow
