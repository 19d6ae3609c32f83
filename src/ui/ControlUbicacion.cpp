// ControlUbicacion: the two switches, each in the same fixed order.
#include "ui/ControlUbicacion.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"
#include "records/ColtrolDeco.hpp"

namespace greenrow {

namespace {

void setAll(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& o : objects)
        if (SceneObject* obj = o.get())
            obj->setActive(active);
}

} // namespace

void ControlUbicacion::Ir_A_Siembra() {
    if (ColtrolDeco* deco = Deco.get())
        deco->Exibidores = false;
    setAll(ObjSiembra, true);
    setAll(ObjTienda, false);
    // Only the position moves; the view keeps its orientation.
    if (const SceneObject* view = Siembra.get())
        transform().setPosition(view->transform().position());
    UbicacionAct = Ubicacion::Siembra;
}

void ControlUbicacion::Ir_A_Tienda() {
    if (ColtrolDeco* deco = Deco.get())
        deco->Exibidores = true;
    setAll(ObjSiembra, false);
    setAll(ObjTienda, true);
    if (const SceneObject* view = Tienda.get())
        transform().setPosition(view->transform().position());
    UbicacionAct = Ubicacion::Tienda;
}

} // namespace greenrow
