// publicidad_error: the two advertising windows, "video not available or failed" and
// "reward paid". Only the error window is closed from here; the reward-paid window is
// closed by its own button alone.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class SceneObject;

class publicidad_error : public Component {
public:
    Ref<SceneObject> EGUI;
    Ref<SceneObject> GUIBien;

    void activar_error();
    void cerrar_error();
    void activar_recompenza();
};

} // namespace greenrow
