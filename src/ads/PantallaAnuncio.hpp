// PantallaAnuncio: the full-screen overlay of the simulated advertising service ("Anuncio"):
// its panel shows while a video plays, with the seconds left and a skip button.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class SceneObject;
class TextLabel;

class PantallaAnuncio : public Component {
public:
    Ref<SceneObject> Panel;
    Ref<TextLabel> Cuenta;

    // The skip button ("Saltar").
    void Saltar();

protected:
    void onFrame() override;
};

} // namespace greenrow
