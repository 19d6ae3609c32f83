// CatalogCheck: `greenrow --check-data`, the catalogue check that CI runs: every fault of
// the file on its own line, or one line saying it is fine.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace greenrow {

// Loads and checks `file`; prints each fault, one per line, or "<file>: ok (N plant kinds)".
// The file is named relative to the current directory when it lies below it. Returns 0 when
// the catalogue has no fault, 1 otherwise.
int checkDataFile(const std::filesystem::path& file, std::ostream& out);

} // namespace greenrow
