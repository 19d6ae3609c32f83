// TextFama: the shop's fame, the sum of the fame of the decorations on the stands, shown as
// a percentage ("##0.#%").
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <vector>

namespace greenrow {

class Exibidor;
class TextLabel;

class TextFama : public Component {
public:
    Ref<TextLabel> textFama; // taken from its own object at creation
    float Fmafloat = 0.0f;   // keeps its configured value until first computed
    std::vector<Ref<Exibidor>> Exibidores;

    void Actualizar();

protected:
    void onCreate() override;
    void onFrame() override;
};

} // namespace greenrow
