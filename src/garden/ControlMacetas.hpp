// ControlMacetas: the row of pots. It moves the selection along the row, glides the row so
// the selected pot is in view, sells the next pot, refreshes every pot about every 1.1 s and
// keeps the stored pot count.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SaveStore.hpp"
#include "state/Keys.hpp"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace greenrow {

class Button;
class DateMacetas;
class MacetasControl;
class SceneObject;
class Text3D;
class TextLabel;

class ControlMacetas : public Component {
public:
    std::int32_t Pos = 0;
    std::int32_t NumMacetas = 0;
    Ref<SceneObject> Next_B;
    Ref<SceneObject> Prev_B;
    std::vector<Ref<DateMacetas>> Macetas;
    Ref<Button> B_CompraMaceta;
    Ref<TextLabel> PrecioNext;
    Ref<SceneObject> ObjUltima;
    Ref<Text3D> NumeroMacetaText;
    std::int32_t PrecioMultiplicativo = 0;
    std::int32_t precio = 0;
    float TiempoActualizar = 0.0f;
    Ref<MacetasControl> GUIControl;
    glm::vec3 nextPostisionMaceta{0.0f};
    float suavisado = 0.0f;

    void NavUp();
    void NavDown();
    void ComprarMaceta();
    void ActualizarMacetas();
    void reset();

    // While a modal menu is open the row does not move (the fertiliser menu sets it).
    void setMovementLocked(bool locked) { movementLocked_ = locked; }
    bool movementLocked() const { return movementLocked_; }

    // N x M x (N - 1) for N pots owned, saturated to 32 bits: the next pot's price.
    std::int32_t priceFor(std::int32_t n) const;

protected:
    void onCreate() override;
    void onFrame() override;

private:
    // The last configured pot: the row never moves past it.
    std::int32_t lastPosition() const;
    // Every configured pot owned (by the stored count): there is no buy position.
    bool allOwned() const;
    bool movementBlocked() const;
    // Target of the glide and the panel's pot for position `pos`.
    void selectPosition(std::int32_t pos);

    bool movementLocked_ = false;
    // Read every frame: their places in the store are remembered.
    StoreKey numeroKey_{keys::kNumeroMacetas};
    StoreKey dineroKey_{keys::kDinero};
};

} // namespace greenrow
