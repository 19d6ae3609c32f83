// MarcaExibidor: shows the player which stand the shop panel acts on — a marker hovering
// over the selected stand while the panel is open, hidden otherwise.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class InfoTiendaGui;
class SceneObject;

class MarcaExibidor : public Component {
public:
    Ref<InfoTiendaGui> Panel;
    Ref<SceneObject> Marca;
    float Altura = 0.0f; // world units above the stand's origin

protected:
    void onFrame() override;
};

} // namespace greenrow
