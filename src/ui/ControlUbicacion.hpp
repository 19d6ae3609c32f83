// ControlUbicacion: moves the view between the planting area and the shop, shows the
// interface of one place and hides the other's, and tells the decoration controller which
// place decorations are meant for. The game starts in the planting area.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "ui/Ubicacion.hpp"

#include <vector>

namespace greenrow {

class ColtrolDeco;
class SceneObject;

class ControlUbicacion : public Component {
public:
    Ref<SceneObject> Siembra; // viewpoint of the planting area
    Ref<SceneObject> Tienda;  // viewpoint of the shop
    Ubicacion UbicacionAct = Ubicacion::Siembra;
    std::vector<Ref<SceneObject>> ObjTienda;
    std::vector<Ref<SceneObject>> ObjSiembra;
    Ref<ColtrolDeco> Deco;

    void Ir_A_Tienda();
    void Ir_A_Siembra();

protected:
    void onCreate() override { Ir_A_Siembra(); }
};

} // namespace greenrow
