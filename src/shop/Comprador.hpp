// Comprador: a customer. It walks the purchase points, reserves the stands it waits at, may
// offer to buy through its bubble, buys when the bubble is tapped, and leaves by the exit
// when it has bought, given up or run out of route.
#pragma once

#include "engine/Audio.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <cstdint>
#include <vector>

namespace greenrow {

class Animator;
class Exibidor;
class SceneObject;

class Comprador : public Component {
public:
    static constexpr float kTiempoParada = 10.0f; // seconds granted at each stand
    static constexpr float kTiempoOferta = 3.0f;  // the offer fires below this
    static constexpr float kTiempoCompra = 2.3f;  // standing after a purchase
    static constexpr float kLlegada = 0.5f;       // within this distance a point is reached

    bool Comprando = false;
    std::vector<Ref<SceneObject>> Exibidores; // the route
    Ref<SceneObject> Salida;
    std::int32_t PuntAct = 0; // 100 after giving up
    float TiempoEspera = 0.0f;
    Ref<SceneObject> DialogoDeCompra;
    ClipRef SoundBuyItem;
    std::vector<ClipRef> ImpresionSound;
    std::int32_t Probabilidad = 1;
    float Vel = 1.0f;
    float Tiempo = 0.0f;
    bool ComprarObj = false;
    std::int32_t ID = 0;
    std::int32_t seg = 0;

    void Comprar();
    // The stand whose plant the bubble offers to buy while it is up and the customer still
    // shopping; null otherwise. For the announcements and taps around the bubble.
    Exibidor* ExibidorOfrecido() const;

protected:
    void onCreate() override;
    void onFrame() override;

private:
    std::int32_t routeLength() const { return static_cast<std::int32_t>(Exibidores.size()); }
    SceneObject* pointAt(std::int32_t i) const;
    // The stand of route point i, or null (no such point, or a point without a stand).
    Exibidor* standAt(std::int32_t i) const;
    void release(std::int32_t i) const;
    void reserveIfFree(std::int32_t i) const;
    void rollWish();
    void showDialogo(bool shown) const;
    void setAnim(const char* parameter, bool value) const;
    // Walking to the exit; true once the customer is gone.
    void leave();

    Ref<AudioSource> Repro;
    bool repro = false;
    Ref<Animator> anim;
};

} // namespace greenrow
