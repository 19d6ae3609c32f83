// CatalogCheck: prints the outcome of loading the catalogue, for people and for CI.
#include "content/CatalogCheck.hpp"

#include "content/Catalog.hpp"
#include "engine/NumberText.hpp"

#include <cstdint>
#include <ostream>
#include <system_error>
#include <variant>

namespace greenrow {
namespace {

// "data/catalog.json" rather than a long absolute path, when run from the project.
std::filesystem::path shownPath(const std::filesystem::path& file) {
    std::error_code ec;
    const auto here = std::filesystem::current_path(ec);
    if (ec || file.is_relative())
        return file;
    const auto relative = file.lexically_proximate(here);
    if (relative.empty() || *relative.begin() == "..")
        return file;
    return relative;
}

} // namespace

int checkDataFile(const std::filesystem::path& file, std::ostream& out) {
    const std::filesystem::path shown = shownPath(file);
    const CatalogLoad load = loadCatalog(shown, shown.generic_string());
    if (const auto* faults = std::get_if<CatalogFaults>(&load)) {
        for (const auto& message : faults->messages)
            out << message << '\n';
        return 1;
    }
    const auto& catalog = std::get<Catalog>(load);
    out << shown.generic_string() << ": ok ("
        << text::formatInt(static_cast<std::int64_t>(catalog.plants.size())) << " plant kinds)\n";
    return 0;
}

} // namespace greenrow
