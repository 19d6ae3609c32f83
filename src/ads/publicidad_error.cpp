// publicidad_error: show or hide the windows; empty references do nothing.
#include "ads/publicidad_error.hpp"

#include "engine/SceneObject.hpp"

namespace greenrow {

void publicidad_error::activar_error() {
    if (EGUI)
        EGUI->setActive(true);
}

void publicidad_error::cerrar_error() {
    if (EGUI)
        EGUI->setActive(false);
}

void publicidad_error::activar_recompenza() {
    if (GUIBien)
        GUIBien->setActive(true);
}

} // namespace greenrow
