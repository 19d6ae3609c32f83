// SaveExport: the whole save as one JSON document, the way to carry a game between devices.
// Every key with its kind and exact value: ints as numbers, floats by their 32-bit pattern
// (so nothing drifts through a decimal text), texts as strings, or as hex bytes when they
// are not valid UTF-8. This module owns the format; an import is checked completely before
// anything of the current save is touched.
#pragma once

#include "engine/SaveStore.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace greenrow {

using SaveContents = std::map<std::string, StoreValue, std::less<>>;

inline constexpr int kExportVersion = 1;

std::string exportSave(const SaveContents& contents);

// The keys of an export, or the first fault: where (line, or the entry) and what.
std::variant<SaveContents, std::string> parseExport(std::string_view text);

// Writes the save at `save` to `file`. The reason on failure.
std::optional<std::string> exportSaveFile(const std::filesystem::path& save,
                                          const std::filesystem::path& file);
// Checks `file` completely, moves the current save (and its journal files) aside under a
// dated name, and loads the export as the save in one transaction. On any fault the current
// save is left as it was. The reason on failure.
std::optional<std::string> importSaveFile(const std::filesystem::path& save,
                                          const std::filesystem::path& file);

} // namespace greenrow
