// The section readers, one file per group: each reads its entries into the types beside it
// (CatalogPlants, CatalogShop, CatalogDecor, CatalogShell) and reports every fault.
#pragma once

#include "content/CatalogReading.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace greenrow::catalog {

// ---- plants, seeds, level titles, tuning (CatalogPlants.cpp) ------------------------------

PlantKind readPlant(const json& v, std::size_t index, Faults& faults, PictureList& pictures);
// An entry of a per-plant list names the plant of its own index. Without a readable plant
// list there is nothing to compare with, and no point in a fault per entry.
void checkPlantId(ObjectReader& r, std::size_t index, bool plantsRead, std::size_t plantCount);
// Lists shorter than the plant list leave plants without an entry.
void checkCoverage(std::string_view list, std::size_t entries, const std::vector<PlantKind>& plants,
                   Faults& faults);
std::vector<SeedEntry> readSeeds(const json& list, const std::vector<PlantKind>& plants,
                                 bool plantsRead, Faults& faults, PictureList& pictures);
LevelTitles readLevelTitles(const json& v, Faults& faults);
Tuning readTuning(const json& v, Faults& faults);

// ---- display and items, stands, customers (CatalogShop.cpp) -------------------------------

std::vector<SaleEntry> readSaleEntries(std::string_view listName, const json& list,
                                       const std::vector<PlantKind>& plants, bool plantsRead,
                                       Faults& faults, PictureList& pictures);
ShopLayout readShop(const json& v, Faults& faults, PictureList& pictures);

// ---- decorations, palettes, purchases (CatalogDecor.cpp) ----------------------------------

Decoration readDecoration(const json& v, std::size_t index, Faults& faults, PictureList& pictures);
// A list of swatches, from `fewest` to `most` colours.
std::vector<Colour> readSwatches(ObjectReader& r, std::string_view key, std::size_t fewest,
                                 std::size_t most);

// A request as read, with where it came from for the cross checks.
struct ReadRequest {
    std::string where;
    std::optional<PurchaseRequest> request; // empty when a field did not read
};

ReadRequest readPurchase(const json& v, std::size_t index, Faults& faults);
// A stand's plant key ("ExibidorPlanta" + n) for one of the file's stands.
bool isStandKey(std::string_view text, std::size_t standCount);
// The keys of the one-time records, the exchanges and the premium palette, checked across
// the requests (and against the stands, whose plant keys are named by the file too).
void checkPurchases(const std::vector<ReadRequest>& read, std::size_t standCount, Faults& faults);

// ---- help, tutorial, privacy, gift codes (CatalogShell.cpp) -------------------------------

std::vector<HelpEntry> readHelp(const json& list, Faults& faults);
std::vector<LocalText> readTutorial(const json& list, Faults& faults);
// Each tutorial page shows a picture of its own: one per page, in the pages' order.
std::vector<std::string> readTutorialPictures(const json& list, std::optional<std::size_t> pages,
                                              Faults& faults, PictureList& pictures);
Privacy readPrivacy(const json& v, Faults& faults);

// A gift code as read, with where it came from for the cross checks.
struct ReadCode {
    std::string where;
    std::optional<GiftCode> code; // empty when a field did not read
};

ReadCode readGiftCode(const json& v, std::size_t index, Faults& faults);
// A used code is stored under its own text, so it must not share a key with the game, a
// purchase's one-time record, a stand, or another code.
void checkGiftCodes(const std::vector<ReadCode>& codes, const std::vector<ReadRequest>& requests,
                    std::size_t standCount, Faults& faults);

} // namespace greenrow::catalog
