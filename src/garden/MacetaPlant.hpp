// MacetaPlant: the plant holder of a pot. It tracks the plant object hanging under it.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Transform.hpp"

#include <cstdint>

namespace greenrow {

class Planta;
class SceneObject;

class MacetaPlant : public Component {
public:
    Ref<Planta> PlantaInterna;
    bool HayPlanta = false;     // lags the plant by a frame or two; use livePlant() for tests
    Ref<SceneObject> PosPlanta; // configured: the attachment point of the plant object

    // The plant the pot holds right now: PlantaInterna if not being destroyed, else a live
    // Planta among the holder's children; null when the pot holds none.
    Planta* livePlant() const;

protected:
    void onCreate() override;
    void onFrame() override;

private:
    std::uint64_t searchedAt_ = 0; // the scene's structure when a plant was last looked for
};

} // namespace greenrow
