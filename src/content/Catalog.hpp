// Catalog: the nursery's content as read from data/catalog.json — plant kinds, seed, display
// and item entries by plant id, level titles, tuning, decorations, the colour selector's
// swatches, the purchase requests, the shop's stands and customer figures, and the shell's
// help texts, tutorial pages, privacy window and gift codes — and the loader that checks it
// all.
// The field names of the file are described in docs/content.md.
#pragma once

#include "engine/Colour.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace greenrow {

// The only format this build reads; a file of another version is refused, not guessed at.
inline constexpr std::int32_t kCatalogFormatVersion = 1;
// Pots 0..21: the unlock-all reward stores 21 owned, and pot 21 is then the last offer.
inline constexpr std::int32_t kPotCount = 22;
// Levels 1..20; titles change at levels 1, 5, 10, 15 and 20.
inline constexpr std::int32_t kTopLevel = 20;
inline constexpr std::size_t kLevelBands = 5;
// The shop has room for this many stands.
inline constexpr std::size_t kMaxStands = 8;
// A customer offers once its countdown drops below this many seconds, so its waiting time
// must be longer.
inline constexpr float kOfferSeconds = 3.0f;
// Fastest walk, units per second: faster, one capped frame would step past the 0.5 radius
// of a point and the figure could circle it for ever.
inline constexpr float kFastestWalk = 3.0f;
// The colour selector shows this many swatches, and this many more once the premium palette
// is bought.
inline constexpr std::size_t kFewestSwatches = 8;
inline constexpr std::size_t kMostSwatches = 16;
inline constexpr std::size_t kFewestPremiumSwatches = 4;
inline constexpr std::size_t kMostPremiumSwatches = 8;
// The first-start tutorial has this many pages at least and at most.
inline constexpr std::size_t kFewestTutorialSteps = 3;
inline constexpr std::size_t kMostTutorialSteps = 8;
// A help title fits the help window's title line: at most this many characters.
inline constexpr std::size_t kLongestHelpTitle = 24;

// A text in both of the game's languages.
struct LocalText {
    std::string es;
    std::string en;
};

// One plant kind: what its template's Planta is configured with, plus its seed-shop level.
struct PlantKind {
    std::int32_t id = 0;             // ID, equal to its index
    LocalText name;                  // Nombre
    std::int32_t growthMinutes = 0;  // Min_Crecer
    std::int32_t growthSeconds = 0;  // Seg_Crecer
    float fullLife = 0.0f;           // VidaPlanta_Plantada
    float waterUse = 0.0f;           // VelConsumoAgua: water falls by this / 50 per second
    float wateringTimerStart = 0.0f; // Tiempo
    float lifeFactorStart = 0.0f;    // FactMultVida
    float experience = 0.0f;         // ExpPlanta
    std::int32_t harvestCount = 0;   // CantItemCosecha
    std::int32_t requiredLevel = 1;  // NivelRequerido of its seed-shop and plant-list entries
    bool hasRipePhase = true;        // Fase4 present
    // Fase1..Fase4 (the fourth empty without a ripe phase), then MuertaImg.
    std::array<std::string, 4> phasePictures;
    std::string witheredPicture;

    // Growth time in seconds, as the game computes it (minutes * 60 + seconds).
    std::int64_t growthTime() const { return std::int64_t{growthMinutes} * 60 + growthSeconds; }
};

struct SeedEntry {
    std::int32_t plantId = 0;
    std::int32_t price = 0; // Precio: a whole number below 10 000 000, exact as a float
    std::string picture;    // ImagenSeed
};

// A display catalogue entry (what a stand shows and sells) or an item list entry.
struct SaleEntry {
    std::int32_t plantId = 0;
    LocalText name;             // Nombre
    std::int32_t salePrice = 0; // PrecioVenta: whole, so a sale adds whole money
    std::string picture;        // ImagenPlant / ImagenItem
};

struct LevelTitles {
    std::array<std::string, kLevelBands> es; // Nivel1, Nivel5, Nivel10, Nivel15, NIvel20
    std::array<std::string, kLevelBands> en;
};

struct FertiliserSlider {
    float min = 0.0f;
    float max = 100.0f;
    bool wholeNumbers = true;
};

// Amounts of the developer panel's grant buttons.
struct Grants {
    std::int32_t gold = 0;       // AddGold
    std::int32_t leaves = 0;     // AddGoldenLeaf
    std::int32_t experience = 0; // AddXp
};

struct Tuning {
    std::int32_t potPriceFactor = 0;      // PrecioMultiplicativo
    float fertiliserPricePerPoint = 0.0f; // FactorMultiplicativo
    FertiliserSlider fertiliserSlider;
    float rowSmoothing = 0.0f;      // suavisado, per second
    std::int32_t firstPosition = 0; // Pos at start
    float firstRefreshDelay = 0.0f; // TiempoActualizar at start
    float potSaveCountdown = 0.0f;  // Time_Save at start
    // DefaultColor of pot i (the file's palette cycled over the pots); kPotCount entries.
    std::vector<Colour> potColours;
    Colour harvestColour; // ColorHavehts
    Grants grants;
};

// A decoration of the catalogue (an entry of AllDeco's DecoList), by decoration id.
struct Decoration {
    std::int32_t id = 0;    // Id, equal to its index
    LocalText name;         // NameDecoration
    std::int32_t level = 1; // level: read by no rule
    float fame = 0.0f;      // Fama, added while it is on a stand
    std::int32_t price = 0; // Precio: whole money
    std::string picture;    // Image
    Colour colour;          // the first ColorSave of its shop entry
};

// A purchase behind the confirmation window (one VentanaComplemento of the scene): what it
// costs, what the window says, and what a confirmation does.
struct PurchaseRequest {
    std::string id;             // the request's name, for content authors and the builders
    std::int32_t price = 0;     // precio: whole, 0 or more
    LocalText message;          // Menssage, shown in the current language
    std::int32_t typeMoney = 0; // TypeMoney: 0 money, 1 leaves
    bool always = true;         // ActSiempre: asked for and paid every time
    // SaveDate: the stored key of the one-time record; every-time requests write it too.
    std::string saveDate;
    // Resul: what a confirmation gives. A bought one-time request re-runs it free on every
    // press, so only the premium palette (idempotent) may stand behind one.
    enum class Effect { Leaves, Money, PremiumPalette } effect = Effect::Leaves;
    std::int32_t amount = 0; // leaves or money given; 0 for the premium palette
};

// Where stand i ("Exibidor (i)") stands, in the shop's own coordinates (world units).
struct StandPlace {
    glm::vec3 position{0.0f};
};

// One customer figure the spawner chooses from (a template of Compradores).
struct CustomerFigure {
    std::string name;                     // the figure's own name, for content authors
    std::string picture;                  // the figure's picture
    float waitTime = 0.0f;                // TiempoEspera: more than kOfferSeconds
    std::int32_t chance = 1;              // Probabilidad: wants to buy with chance 1 in this
    float speed = 0.0f;                   // Vel, units per second: above 0, below kFastestWalk
    std::string buySound;                 // SoundBuyItem
    std::vector<std::string> offerSounds; // ImpresionSound: one or more
};

struct ShopLayout {
    std::vector<StandPlace> stands; // by stand id, 1 to kMaxStands
    Colour standColour;             // DefaultColor of each stand's pot
    Colour placementColour;         // ColorHavehts of the placement effect
    std::vector<CustomerFigure> customers;
};

// The help of one element with a help button, found by the scene builder through its id.
struct HelpEntry {
    std::string id;  // lower-case letters and '_', unique
    LocalText title; // titleEsp / TitleIngles
    LocalText text;  // HelpEspañol / HelpIngles
};

// The privacy window's texts and the address its link opens.
struct Privacy {
    LocalText title;
    LocalText text;
    std::string link; // https:// with a host
};

// A gift code and what redeeming it gives. The code is stored as a key once used, so it is
// never one of the game's own keys.
struct GiftCode {
    std::string code;        // compared exactly, as typed
    std::int32_t money = 0;  // 0 or more
    std::int32_t leaves = 0; // 0 or more; money or leaves above 0
};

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
