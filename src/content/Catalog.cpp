// Catalog: reading and checking data/catalog.json. Every fault is collected (a content
// author fixes them all in one pass), each naming the file, the entry, the field and what
// was wrong; nothing here throws past the loader.
//
// Here: the syntax check, the order the sections are read in, the cross checks between them,
// and the entry points. The reading toolkit is CatalogReading; each section group has its
// reader beside its types (CatalogPlants, CatalogShop, CatalogDecor, CatalogShell).
#include "content/Catalog.hpp"

#include "content/CatalogSections.hpp"
#include "engine/JsonEvents.hpp"
#include "engine/NumberText.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

namespace greenrow {
namespace {

using namespace catalog;

// ---- JSON syntax errors ------------------------------------------------------------------

// Only collects the first syntax error of a text that did not parse; the value events are
// of no interest here.
class SyntaxErrorFinder : public JsonEvents {
public:
    // Filled by parse_error. The position counts the bytes read from 1 and stays 0 if no error was
    // met.
    std::size_t position = 0;
    std::string message;

    bool parse_error(std::size_t pos, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        position = pos;
        message = ex.what();
        return false;
    }
};

// Parses the text a second time. The first parse, made without exceptions, only says that it
// failed; this one learns where and why. It is meant for a text that has failed already.
std::string syntaxError(std::string_view textIn) {
    SyntaxErrorFinder finder;
    const std::string text(textIn);
    json::sax_parse(text, &finder);
    // The library's text reads "[json.exception.parse_error.101] parse error at line 3,
    // column 7: syntax error ..."; keep what follows the position, which we give ourselves.
    std::string what = finder.message;
    if (const auto col = what.find("column "); col != std::string::npos) {
        if (const auto colon = what.find(": ", col); colon != std::string::npos)
            what = what.substr(colon + 2);
    } else if (const auto close = what.find("] "); close != std::string::npos) {
        // For a message without a position, only the library's tag in brackets is cut off. If
        // neither pattern is found, the message is shown whole.
        what = what.substr(close + 2);
    }
    // The position counts the characters read, the offending one included.
    const std::size_t at = finder.position > 0 ? std::min(finder.position - 1, text.size()) : 0;
    std::int64_t line = 1;
    std::int64_t column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // Counted from 1, like lines and columns (columns count bytes too).
    return "line " + text::formatInt(line) + ", column " + text::formatInt(column) + " (byte " +
           text::formatInt(static_cast<std::int64_t>(at) + 1) + "): not valid JSON: " + what;
}

CatalogLoad parseChecked(std::string_view text, std::string_view label,
                         const std::optional<std::filesystem::path>& artDir) {
    Faults faults(label);
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        faults.addTop(syntaxError(text));
        return CatalogFaults{faults.take()};
    }
    if (!root.is_object()) {
        faults.addTop("expected an object at the top, got " + describe(root));
        return CatalogFaults{faults.take()};
    }
    // Another version may mean other fields: refuse it before reading anything else.
    const auto version = root.find("formatVersion");
    if (version == root.end()) {
        faults.add("formatVersion", "missing");
        return CatalogFaults{faults.take()};
    }
    if (!version->is_number_integer() || version->get<std::int64_t>() != kCatalogFormatVersion) {
        faults.add("formatVersion", "this game reads format " +
                                        text::formatInt(kCatalogFormatVersion) + ", got " +
                                        describe(*version));
        return CatalogFaults{faults.take()};
    }

    Catalog catalog;
    PictureList pictures;
    {
        ObjectReader r(root, "", faults);
        r.take("formatVersion");
        const json* plants = r.list("plants");
        if (plants) {
            if (plants->empty())
                faults.add("plants", "expected at least one plant kind, got none");
            for (std::size_t i = 0; i < plants->size(); ++i)
                catalog.plants.push_back(readPlant((*plants)[i], i, faults, pictures));
        }
        if (const json* seeds = r.list("seeds"))
            catalog.seeds = readSeeds(*seeds, catalog.plants, plants != nullptr, faults, pictures);
        if (const json* display = r.list("display"))
            catalog.display = readSaleEntries("display", *display, catalog.plants,
                                              plants != nullptr, faults, pictures);
        if (const json* items = r.list("items"))
            catalog.items = readSaleEntries("items", *items, catalog.plants, plants != nullptr,
                                            faults, pictures);
        if (const json* titles = r.object("levelTitles"))
            catalog.levelTitles = readLevelTitles(*titles, faults);
        if (const json* tuning = r.object("tuning"))
            catalog.tuning = readTuning(*tuning, faults);
        if (const json* decorations = r.list("decorations")) {
            if (decorations->empty())
                faults.add("decorations", "expected at least one decoration, got none");
            for (std::size_t i = 0; i < decorations->size(); ++i)
                catalog.decorations.push_back(
                    readDecoration((*decorations)[i], i, faults, pictures));
            const auto offered = [&](bool Decoration::*place) {
                return std::any_of(catalog.decorations.begin(), catalog.decorations.end(),
                                   [place](const Decoration& d) { return d.*place; });
            };
            if (!catalog.decorations.empty() && !offered(&Decoration::forPots))
                faults.add("decorations", "none is offered for pots");
            if (!catalog.decorations.empty() && !offered(&Decoration::forStands))
                faults.add("decorations", "none is offered for stands");
        }
        catalog.palette = readSwatches(r, "palette", kFewestSwatches, kMostSwatches);
        catalog.premiumPalette =
            readSwatches(r, "premiumPalette", kFewestPremiumSwatches, kMostPremiumSwatches);
        std::vector<ReadRequest> requests;
        const json* purchases = r.list("purchases");
        if (purchases) {
            for (std::size_t i = 0; i < purchases->size(); ++i)
                requests.push_back(readPurchase((*purchases)[i], i, faults));
        }
        if (const json* shop = r.object("shop"))
            catalog.shop = readShop(*shop, faults, pictures);
        // Without a readable stand list the stand keys are those of the largest shop.
        const std::size_t standCount =
            catalog.shop.stands.empty() ? kMaxStands : catalog.shop.stands.size();
        if (purchases)
            checkPurchases(requests, standCount, faults);
        if (const json* help = r.list("help"))
            catalog.help = readHelp(*help, faults);
        const json* tutorial = r.list("tutorial");
        if (tutorial)
            catalog.tutorial = readTutorial(*tutorial, faults);
        // Pages that could not all be read have their own faults: no count to match then.
        const bool pagesRead = tutorial && catalog.tutorial.size() == tutorial->size();
        if (const json* list = r.list("tutorialPictures"))
            catalog.tutorialPictures = readTutorialPictures(
                *list, pagesRead ? std::optional(tutorial->size()) : std::nullopt, faults,
                pictures);
        if (const json* privacy = r.object("privacy"))
            catalog.privacy = readPrivacy(*privacy, faults);
        if (const json* codes = r.list("giftCodes")) {
            std::vector<ReadCode> read;
            for (std::size_t i = 0; i < codes->size(); ++i)
                read.push_back(readGiftCode((*codes)[i], i, faults));
            checkGiftCodes(read, requests, standCount, faults);
            for (auto& c : read) {
                if (c.code)
                    catalog.giftCodes.push_back(std::move(*c.code));
            }
        }
        for (auto& q : requests) {
            if (q.request)
                catalog.purchases.push_back(std::move(*q.request));
        }
    }
    checkUniqueNames("plants", catalog.plants, faults);
    checkUniqueNames("display", catalog.display, faults);
    checkUniqueNames("items", catalog.items, faults);
    checkUniqueNames("decorations", catalog.decorations, faults);
    if (artDir)
        checkArt(pictures, *artDir, faults);
    if (!faults.empty())
        return CatalogFaults{faults.take()};
    return catalog;
}

} // namespace

// Indexing works because loading insists that each id equals its position. An id outside the list
// gives null, which a caller must be ready for. The pointer is into the vector and lasts until
// that changes.
const PlantKind* Catalog::plant(std::int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= plants.size())
        return nullptr;
    return &plants[static_cast<std::size_t>(id)];
}

const Decoration* Catalog::decoration(std::int32_t id) const {
    // The negative test comes first: cast to an unsigned type, -1 would become a huge number,
    // correct to refuse but only by way of the conversion.
    if (id < 0 || static_cast<std::size_t>(id) >= decorations.size())
        return nullptr;
    return &decorations[static_cast<std::size_t>(id)];
}

// A catalogue that came through parseCatalog has exactly one such request, as checkPurchases
// demands. Null is the answer for one filled in some other way.
const PurchaseRequest* Catalog::premiumPaletteRequest() const {
    for (const auto& q : purchases) {
        if (q.effect == PurchaseRequest::Effect::PremiumPalette)
            return &q;
    }
    return nullptr;
}

// A plain search from the front, with an exact comparison. Ids are unique in a loaded catalogue,
// so the first match is the only one; an unknown id gives null.
const HelpEntry* Catalog::helpFor(std::string_view id) const {
    for (const auto& entry : help) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

CatalogLoad parseCatalog(std::string_view text, std::string_view label,
                         const std::optional<std::filesystem::path>& artDir) {
    try {
        return parseChecked(text, label, artDir);
    } catch (const std::exception& e) {
        // Only running out of memory gets here; still a message, never a crash at start.
        return CatalogFaults{{std::string(label) + ": could not be read: " + e.what()}};
    }
}

CatalogLoad loadCatalog(const std::filesystem::path& file, std::string_view label) {
    try {
        // An empty label means that messages name the file by its path, with forward slashes on
        // each platform.
        const std::string shown = label.empty() ? file.generic_string() : std::string(label);
        // Binary mode keeps the bytes as they are. Where text mode changes line ends, the byte
        // position in a syntax error would no longer match the file.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::error_code ec;
            // Tells a file that is missing from one that is there but cannot be opened. A failed
            // query counts as missing rather than throwing.
            const bool exists = std::filesystem::exists(file, ec);
            return CatalogFaults{{shown + (exists ? ": cannot be read" : ": no such file")}};
        }
        std::ostringstream content;
        content << in.rdbuf();
        if (in.bad())
            return CatalogFaults{{shown + ": cannot be read"}};
        // The art folder is looked for beside the file: for data/catalog.json that is data/art. An
        // empty file gets this far too, and is reported as invalid JSON.
        return parseCatalog(content.str(), shown, file.parent_path() / "art");
    } catch (const std::exception& e) {
        // Uses the path and not the label, because `shown` belongs to the try block and may not
        // have been made yet.
        return CatalogFaults{{file.generic_string() + ": could not be read: " + e.what()}};
    }
}

} // namespace greenrow
