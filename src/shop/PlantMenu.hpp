// PlantMenu: one entry of the shop's plant list. It shows a kind's display stock and price,
// stays locked until the player's level reaches its requirement, keeps the stock from going
// negative, and enables the button that leads to placing the plant on a stand.
#pragma once

#include "engine/Colour.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SaveStore.hpp"
#include "state/Keys.hpp"

#include <cstdint>

namespace greenrow {

class Button;
class Image;
class SceneObject;
class PlantsEx;
class TextLabel;

class PlantMenu : public Component {
public:
    Ref<TextLabel> Cant_T;
    Ref<TextLabel> PrecioVenta;
    std::int32_t ID_Item = 0;
    Ref<Image> item_Image;
    Ref<PlantsEx> DatePlant; // found at creation
    Ref<Button> SetButton;
    std::int32_t NivelRequerido = 0;
    bool unlook = false;
    Colour Active;
    Colour Inactive;
    // A lock over the picture while locked: the grey tint alone reads poorly for some eyes.
    Ref<SceneObject> Candado;

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void showPrice();

    std::int32_t Nivel = 0;
    std::int32_t Cantidad = 0;
    // Read every frame: the stock's key follows ID_Item, made again when it changes.
    StoreKey stockKey_{""};
    std::int32_t stockKeyItem_ = 0;
    StoreKey nivelKey_{keys::kNivel};
};

} // namespace greenrow
