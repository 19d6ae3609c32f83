// MenuDeAbono: the fertiliser menu. The player picks a percentage with the slider, sees the
// price and buys fertiliser for the selected pot; the menu closes itself after a purchase.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <cstdint>

namespace greenrow {

class Button;
class ControlMacetas;
class DateMacetas;
class DineroYHojas;
class Slider;
class TextLabel;

class MenuDeAbono : public Component {
public:
    Ref<Slider> _porcent;
    Ref<TextLabel> porcentajeText;
    Ref<TextLabel> PrecioText;
    std::int32_t Precio = 0;
    Ref<Button> ComprarB;
    Ref<DineroYHojas> Money;
    Ref<ControlMacetas> ControlM;
    float FactorMultiplicativo = 0.0f;

    void UpdateValue();
    void ComprarAbono();

protected:
    void onCreate() override;
    void onActivated() override;
    void onDeactivated() override;
    void onRemoved() override;

private:
    float sliderValue() const;
    // "Dinero" as stored now.
    std::int32_t currentMoney() const;
    // Entry Pos of the row, or null.
    DateMacetas* selectedPot() const;
    // The menu is modal: the row stays on the pot it was opened for.
    void setRowLocked(bool locked);
};

} // namespace greenrow
