// The garden's part of the catalogue: plant kinds, seed entries, level titles and tuning.
#pragma once

#include "content/LocalText.hpp"
#include "engine/Colour.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace greenrow {

// Pots 0..21: the unlock-all reward stores 21 owned, and pot 21 is then the last offer.
inline constexpr std::int32_t kPotCount = 22;
// Levels 1..20; titles change at levels 1, 5, 10, 15 and 20.
inline constexpr std::int32_t kTopLevel = 20;
inline constexpr std::size_t kLevelBands = 5;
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

} // namespace greenrow
