// AvisoSinSemilla: a seed entry's plant button when there is no seed to plant. The button
// stays pressable on an empty pot whatever the stock; with no seed it looks muted, and a
// press that found no seed shows a short hint to buy one first, so the press is never lost.
#pragma once

#include "engine/Colour.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <string_view>

namespace greenrow {

class Animator;
class Image;
class SceneObject;
class TiendaSemillas;

class AvisoSinSemilla : public Component {
public:
    static constexpr std::string_view kParam = "Pista";

    Ref<TiendaSemillas> Entrada;
    Ref<Image> Aspecto;     // the plant button's own colour: Apagado with no seed, else white
    Ref<SceneObject> Pista; // the hint, hidden until a press finds no seed
    Ref<Animator> Anim;     // the hint's pop-in, boolean kParam
    Colour Apagado;
    float Duracion = 2.5f; // seconds the hint shows

    // After the entry's own planting, on the same press.
    void Pulsado();

protected:
    void onFrame() override;

private:
    void ocultar();

    float restante_ = -1.0f; // hint time left; below 0 when none shows
};

} // namespace greenrow
