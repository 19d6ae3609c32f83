// PublicidadPropia: a countdown in seconds from an interval in minutes.
#include "ads/PublicidadPropia.hpp"

#include "engine/SceneObject.hpp"

namespace greenrow {

void PublicidadPropia::onCreate() {
    TiempoDe = TiempoDeMuestreo * 60.0f;
}

void PublicidadPropia::onFrame() {
    TiempoDe -= frameTime();
    if (TiempoDe < 0.0f) {
        if (ObjectShow)
            ObjectShow->setActive(true);
        if (UnaSolaVez)
            remove();
        else
            TiempoDe = TiempoDeMuestreo * 60.0f;
    }
}

} // namespace greenrow
