// ShippedCatalog: the game's own data/catalog.json, loaded once for the tests that build the
// real scenes from it; null (with the faults reported) if it does not load.
#pragma once

#include "content/Catalog.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <variant>

namespace greenrow {

inline std::shared_ptr<const Catalog> loadShippedCatalog() {
    static const std::shared_ptr<const Catalog> shipped = [] {
        CatalogLoad loaded = loadCatalog(std::filesystem::path(GREENROW_DATA_DIR) / "catalog.json");
        if (auto* catalog = std::get_if<Catalog>(&loaded))
            return std::make_shared<const Catalog>(std::move(*catalog));
        return std::shared_ptr<const Catalog>{};
    }();
    if (!shipped)
        ADD_FAILURE() << "data/catalog.json does not load";
    return shipped;
}

} // namespace greenrow
