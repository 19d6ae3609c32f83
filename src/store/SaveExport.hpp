// SaveExport: the whole save as one JSON document, the way to carry a game between devices.
// Every key with its kind and exact value: ints as numbers, floats by their 32-bit pattern
// (so nothing drifts through a decimal text), texts as strings, or as hex bytes when they
// are not valid UTF-8. This module owns the format; an import is checked completely before
// anything of the current save is touched.
#pragma once

#include "engine/SaveStore.hpp"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace greenrow {

using SaveContents = std::map<std::string, StoreValue, std::less<>>;

inline constexpr int kExportVersion = 1;
// The file the settings' buttons export to and import from, in the save's folder.
inline constexpr std::string_view kExportFileName = "greenrow-export.json";
// What an import reads at most: a file larger than this is refused unread, and so is JSON
// nested deeper than the format ever is (a few levels) by a wide margin.
inline constexpr std::size_t kMaxExportBytes = std::size_t{64} * 1024 * 1024;
inline constexpr std::size_t kMaxExportDepth = 16;

// `text` for one line of a message: control bytes and backslashes as \xNN, cut after
// `most` bytes with the whole size said.
std::string shownText(std::string_view text, std::size_t most = 64);

std::string exportSave(const SaveContents& contents);

// The keys of an export, or the first fault: where (line, or the entry) and what.
std::variant<SaveContents, std::string> parseExport(std::string_view text);

// Makes `store` hold exactly `contents`: everything else removed, every key set with its
// kind; the next commit writes it in one transaction.
void replaceContents(SaveStore& store, const SaveContents& contents);

// Writes `contents` to `file` whole (beside it first, then renamed into place). The reason
// on failure.
std::optional<std::string> writeExportFile(const SaveContents& contents,
                                           const std::filesystem::path& file);
// The keys of the export in `file`, or why it is refused (file named). Only a regular file
// of at most kMaxExportBytes is read.
std::variant<SaveContents, std::string> readExportFile(const std::filesystem::path& file);

// Writes the save at `save` to `file`. The reason on failure.
std::optional<std::string> exportSaveFile(const std::filesystem::path& save,
                                          const std::filesystem::path& file);
// Checks `file` completely, moves the current save (and its journal files) aside under a
// dated name, and loads the export as the save in one transaction. On any fault the current
// save is left as it was. The reason on failure.
std::optional<std::string> importSaveFile(const std::filesystem::path& save,
                                          const std::filesystem::path& file);

} // namespace greenrow
