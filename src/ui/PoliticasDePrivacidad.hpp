// PoliticasDePrivacidad: the privacy policy window, shown until accepted once.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class SceneObject;

class PoliticasDePrivacidad : public Component {
public:
    Ref<SceneObject> Ventana;

    // Accepted for good (stores "accept_politicas").
    void Aceptar();
    // Hidden until the next start.
    void cerrar();

protected:
    void onCreate() override;
};

} // namespace greenrow
