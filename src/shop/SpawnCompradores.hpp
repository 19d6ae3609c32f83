// SpawnCompradores: customer arrivals. A timer, faster the more famous the shop, lets one
// customer in at a time while some stand has a plant for sale, and raises the alert.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Template.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace greenrow {

class AccionCliente;
class SceneObject;
class TextFama;

class SpawnCompradores : public Component {
public:
    static constexpr float kIntervalo = 60.0f; // seconds between checks at fame 0

    std::vector<std::shared_ptr<const Template>> Compradores;
    std::vector<Ref<SceneObject>> Exibidores; // the purchase points, found at creation
    Ref<SceneObject> PosInv;                  // where customers appear, as its children
    Ref<AccionCliente> Cliente;
    float Tiempo = kIntervalo;
    float Freq = 0.0f;

    void SpawnComprador();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    Ref<TextFama> fama;
    std::int64_t llegadas_ = 0; // arrivals so far, for the copies' names
};

} // namespace greenrow
