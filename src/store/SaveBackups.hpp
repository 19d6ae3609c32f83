// SaveBackups: rotating copies of the save, kept in a "backups" folder beside it. At each
// start, before the game writes anything, the save as the last run left it is copied there
// through SQLite's backup interface (a consistent copy, its journal folded in); the newest
// few are kept. A backup can be put back in place of the save, which is moved aside first.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace greenrow {

inline constexpr std::size_t kKeptBackups = 5;

std::filesystem::path backupsFolder(const std::filesystem::path& save);
// The backups of `save`, newest first.
std::vector<std::filesystem::path> listBackups(const std::filesystem::path& save);

struct BackupResult {
    std::optional<std::filesystem::path> written;
    std::vector<std::string> messages; // why nothing was written, when something went wrong
};
// Backs up `save` when it is a save of ours (a missing file, or someone else's, is left
// alone and needs no backup), then drops the oldest beyond `keep`.
BackupResult backUpSave(const std::filesystem::path& save, std::size_t keep = kKeptBackups);

// A consistent copy of the save at `save` (its log folded in) as the new file `copy`, read
// through its own read-only connection, so the running game may hold the save meanwhile.
// The reason on failure; no partial copy is left.
std::optional<std::string> copySave(const std::filesystem::path& save,
                                    const std::filesystem::path& copy);

// Puts backup `n` (1 = the newest) in place of `save`; the current save and its journal
// files are moved aside first, under a dated name beside it. The reason on failure, with
// nothing changed.
std::optional<std::string> restoreBackup(const std::filesystem::path& save, int n);

} // namespace greenrow
