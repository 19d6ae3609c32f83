// VentanaCompra: the shared purchase confirmation window. It shows one request's message and
// price with the money or leaves icon, lets the player confirm only while the balance covers
// the price, charges it and runs the request's effect.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Sprite.hpp"

#include <cstdint>
#include <string>

namespace greenrow {

class Button;
class Image;
class SceneObject;
class TextLabel;
class VentanaComplemento;

class VentanaCompra : public Component {
public:
    Ref<TextLabel> Menssage_GUI;
    Ref<TextLabel> Price;
    Ref<Button> Yes_B; // calls si()
    Ref<Button> no_B;  // calls no()
    Ref<Image> Img;    // the currency icon
    SpriteRef Hojas;
    SpriteRef Gold;
    Ref<SceneObject> Ventana; // the panel shown and hidden; this object stays active
    std::int32_t Precio = 0;
    std::string Menssage;
    std::int32_t TypeMoney = 0; // 0 money, anything else leaves
    // The open request, whose Resul is the effect: a handle, so a request destroyed since
    // opening (its button gone, the scene replaced) is seen as gone and never run.
    Ref<VentanaComplemento> Result;

    void ActivarVentana(std::int32_t price, std::string menssage, std::int32_t type_money,
                        VentanaComplemento& Si_event);
    void si();
    void no();

    // Whether a request is open (it may have gone since).
    bool requestOpen() const { return open_; }

protected:
    void onCreate() override;
    void onFrame() override;

private:
    // The balance of the open request's currency; a missing key reads 0 and is not created.
    std::int32_t balance() const;
    // Back to no request, the panel hidden.
    void close();

    bool open_ = false;
};

} // namespace greenrow
