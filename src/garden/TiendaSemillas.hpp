// TiendaSemillas: one seed-shop entry. It shows a kind's seed, price and stock, stays locked
// until the player's level reaches its requirement, buys one seed and plants one seed into
// the selected pot.
#pragma once

#include "engine/Colour.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SaveStore.hpp"
#include "garden/AllSeed.hpp"
#include "state/Keys.hpp"

#include <cstdint>
#include <string>

namespace greenrow {

class Button;
class Image;
class SceneObject;
class MacetasControl;
class TextLabel;

class TiendaSemillas : public Component {
public:
    Ref<AllSeed> DateSeed;
    Semilla Info;
    std::int32_t ID = 0;
    std::int32_t Cantidad = 0;
    Ref<Image> Imag_Seed;
    Ref<TextLabel> Cant_T;
    Ref<TextLabel> Precio_text;
    Ref<TextLabel> NivelRequeridoText;
    Ref<Button> Comprar;
    Ref<Button> Plantar;
    std::int32_t DineroActual = 0;
    Ref<MacetasControl> Macetasss;
    std::int32_t NivelRequerido = 0;
    Colour Active;
    Colour Inactive;
    // A lock over the picture while locked: the grey tint alone reads poorly for some eyes.
    Ref<SceneObject> Candado;

    void Comprar_seed();
    void Plantar_seed();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    // "Dinero", stored as 300 first when missing (the wallet's default).
    std::int32_t readDinero();
    bool moneyCoversPrice() const;

    std::int32_t Nivel = 0;
    StoreKey nivelKey_{keys::kNivel};
    StoreKey dineroKey_{keys::kDinero};

    // A number's text as last shown: formatted again only when the number changed.
    struct ShownNumber {
        std::int64_t shown = 0;
        bool valid = false;
        std::string text;
        const std::string& of(std::int64_t value, auto format);
    };
    ShownNumber requeridoText_;
    ShownNumber cantidadText_;
    ShownNumber precioText_;
};

} // namespace greenrow
