// PublicidadPropia: a countdown in seconds from an interval in minutes.
#include "ads/PublicidadPropia.hpp"

#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "shop/Comprador.hpp"
#include "widgets/BloqueoDeFila.hpp"
#include "widgets/VentanaModal.hpp"

namespace greenrow {

void PublicidadPropia::onCreate() {
    TiempoDe = TiempoDeMuestreo * 60.0f;
}

void PublicidadPropia::onFrame() {
    TiempoDe -= frameTime();
    // Held back, the countdown stays below 0, so the showing is tried again every frame.
    if (TiempoDe < 0.0f && !somethingInTheWay()) {
        if (ObjectShow)
            ObjectShow->setActive(true);
        if (UnaSolaVez)
            remove();
        else
            TiempoDe = TiempoDeMuestreo * 60.0f;
    }
}

bool PublicidadPropia::somethingInTheWay() {
    if (scene().structureVersion() != lookedAt_) {
        inTheWay_ = lookedUp();
        lookedAt_ = scene().structureVersion();
    }
    return inTheWay_;
}

bool PublicidadPropia::lookedUp() const {
    // Lookups see only active objects: an open window, not a hidden one.
    if (scene().findOfKind<VentanaModal>() != nullptr ||
        scene().findOfKind<BloqueoDeFila>() != nullptr)
        return true;
    for (const Comprador* customer : scene().findAllOfKind<Comprador>()) {
        const SceneObject* bubble = customer->DialogoDeCompra.get();
        if (bubble != nullptr && bubble->activeInHierarchy())
            return true;
    }
    return false;
}

} // namespace greenrow
