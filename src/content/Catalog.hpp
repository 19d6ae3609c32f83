// Catalog: the nursery's content as read from data/catalog.json — plant kinds, seed, display
// and item entries by plant id, level titles, tuning, decorations, the colour selector's
// swatches, the purchase requests, the shop's stands and customer figures, and the shell's
// help texts, tutorial pages, privacy window and gift codes — and the loader that checks it
// all.
// The field names of the file are described in docs/content.md.
#pragma once

#include "content/CatalogDecor.hpp"
#include "content/CatalogPlants.hpp"
#include "content/CatalogShell.hpp"
#include "content/CatalogShop.hpp"
#include "content/LocalText.hpp"
#include "engine/Colour.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace greenrow {

// The only format this build reads; a file of another version is refused, not guessed at.
inline constexpr std::int32_t kCatalogFormatVersion = 1;

struct Catalog {
    std::int32_t formatVersion = kCatalogFormatVersion;
    std::vector<PlantKind> plants;  // by plant id
    std::vector<SeedEntry> seeds;   // by plant id
    std::vector<SaleEntry> display; // by plant id
    std::vector<SaleEntry> items;   // by plant id
    LevelTitles levelTitles;
    Tuning tuning;
    std::vector<Decoration> decorations; // by decoration id
    // The colour selector's swatches, and the extra ones shown once the premium palette is
    // bought.
    std::vector<Colour> palette;
    std::vector<Colour> premiumPalette;
    std::vector<PurchaseRequest> purchases;
    ShopLayout shop;
    std::vector<HelpEntry> help;
    std::vector<LocalText> tutorial;           // the first-start tutorial's pages, in order
    std::vector<std::string> tutorialPictures; // the picture of each page, in the same order
    Privacy privacy;
    std::vector<GiftCode> giftCodes;

    // Entry `id` of a list, or null outside it.
    const PlantKind* plant(std::int32_t id) const;
    const Decoration* decoration(std::int32_t id) const;
    // The request whose effect shows the premium swatches; a loaded catalogue has exactly
    // one, so this is null only for a catalogue not made by the loader.
    const PurchaseRequest* premiumPaletteRequest() const;
    // The help entry with this id, or null.
    const HelpEntry* helpFor(std::string_view id) const;
};

// Every fault found, each a full line: file, entry, field and what was wrong.
struct CatalogFaults {
    std::vector<std::string> messages;
};

// Either a catalogue with no fault at all, or every fault.
using CatalogLoad = std::variant<Catalog, CatalogFaults>;

// Checks `text` as a catalogue; `label` names the file in messages ("data/catalog.json").
// With `artDir` set and an existing directory, every picture must have <name>.svg in it.
// Never throws.
CatalogLoad parseCatalog(std::string_view text, std::string_view label,
                         const std::optional<std::filesystem::path>& artDir = std::nullopt);

// Reads and checks the file; pictures are checked against the directory "art" next to it
// when that exists. `label` defaults to the path as given. Never throws.
CatalogLoad loadCatalog(const std::filesystem::path& file, std::string_view label = {});

} // namespace greenrow
