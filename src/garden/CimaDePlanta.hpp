// CimaDePlanta: keeps a world marker (the watering effect's place) at the visible top of the
// selected pot's plant, so drops start where the plant ends whatever its phase, not at a
// fixed height over a sprout; at the soil when the pot is empty.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <array>

namespace greenrow {

class MacetasControl;
class Planta;
class SceneObject;

class CimaDePlanta : public Component {
public:
    Ref<MacetasControl> Panel; // configured: the care panel whose pot it follows
    Ref<SceneObject> Marca;    // configured: the marker, in the selected pot's frame
    float Suelo = 0.0f;        // configured: height of the soil (the plant's foot)
    float AltoPlanta = 0.0f;   // configured: height of a plant picture
    // configured: the share of the picture the drawn plant fills, per phase, young to ripe;
    // then the withered picture's.
    std::array<float, 5> Cimas{};
    float Margen = 0.0f; // configured: how far above the top the marker sits

    // The height of `p`'s visible top over its pot's origin, by the picture it shows; the
    // soil with no plant. Shared with the pot effects that start at the plant.
    static float Altura(const Planta* p, float suelo, float altoPlanta,
                        const std::array<float, 5>& cimas);

protected:
    void onFrame() override;
};

} // namespace greenrow
