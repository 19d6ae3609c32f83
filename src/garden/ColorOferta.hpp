// ColorOferta: the pot offer's picture shows the pot on offer in the colour it will have in
// the row (its default colour; nothing can recolour a pot before it is bought).
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class ControlMacetas;
class Image;

class ColorOferta : public Component {
public:
    Ref<ControlMacetas> Fila; // configured: the row, whose pot NumeroMacetas is on offer
    Ref<Image> Imagen;        // configured: the offer's pot picture

protected:
    void onFrame() override;
};

} // namespace greenrow
