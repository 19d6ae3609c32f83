// The shop's part of the catalogue: display and item entries, stands and customer figures.
#pragma once

#include "content/LocalText.hpp"
#include "engine/Colour.hpp"

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace greenrow {

// The shop has room for this many stands.
inline constexpr std::size_t kMaxStands = 8;
// A customer offers once its countdown drops below this many seconds, so its waiting time
// must be longer.
inline constexpr float kOfferSeconds = 3.0f;
// Fastest walk, units per second: faster, one capped frame would step past the 0.5 radius
// of a point and the figure could circle it for ever.
inline constexpr float kFastestWalk = 3.0f;
// A display catalogue entry (what a stand shows and sells) or an item list entry.
struct SaleEntry {
    std::int32_t plantId = 0;
    LocalText name;             // Nombre
    std::int32_t salePrice = 0; // PrecioVenta: whole, so a sale adds whole money
    std::string picture;        // ImagenPlant / ImagenItem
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

} // namespace greenrow
