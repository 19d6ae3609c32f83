// DestelloCompra: what a purchase shows and sounds like: the coin sound on the shared effect
// source and a short burst of sparkles popping at the price, so buying is felt.
#pragma once

#include "engine/Audio.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <string_view>

namespace greenrow {

class Animator;

class DestelloCompra : public Component {
public:
    static constexpr std::string_view kParam = "Destello";

    Ref<Animator> Anim;     // configured: the burst's animator, boolean "Destello"
    ClipRef Sonido;         // configured: the coin sound
    float Duracion = 0.45f; // configured: seconds the burst shows

    // Called after a purchase went through.
    void Mostrar();

protected:
    void onFrame() override;

private:
    float restante_ = -1.0f; // burst time left; below 0 when none shows
};

} // namespace greenrow
