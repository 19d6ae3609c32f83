// GardenTemplates: the templates the garden copies at run time, built from the catalogue:
// one per plant kind, and the particle effects of harvesting, watering, recolouring,
// setting a plant on a stand and a sale.
#pragma once

#include "engine/Colour.hpp"
#include "engine/Services.hpp"
#include "engine/Template.hpp"

#include <memory>

namespace greenrow {

struct PlantKind;
class SpriteBank;

// Plant pictures are this tall and wide, and stand on the pot's attachment point.
inline constexpr float kPlantPictureSize = 2.8f;

// A plant object: Planta on the root, the four phase pictures (with the "regando" motion) and
// the withered picture as children, each standing on the pot's attachment point.
std::shared_ptr<const Template> makePlantTemplate(const PlantKind& kind, SpriteBank& sprites,
                                                  const Services& services);

// Placement: light sparks, tinted by "_EmisColor" like the harvest's. Money: coins thrown up
// that fall back.
enum class EffectKind { Harvest, Water, Colour, Sparkle, Placement, Money };
std::shared_ptr<const Template> makeEffectTemplate(EffectKind kind, SpriteBank& sprites,
                                                   const Services& services);

} // namespace greenrow
