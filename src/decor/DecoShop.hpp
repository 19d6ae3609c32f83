// DecoShop: one entry of the decoration shop. It shows its decoration's picture and price,
// buys it for the selected pot or stand, sets it there in its colour, removes a pot's
// decoration and opens the colour window for it.
#pragma once

#include "engine/Colour.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <cstdint>
#include <string>

namespace greenrow {

class AllDeco;
class Button;
class ColtrolDeco;
class DateMacetas;
struct Decoinfo;
class Exibidor;
class Image;
class InfoTiendaGui;
class MacetasControl;
class SceneObject;
class TextLabel;

class DecoShop : public Component {
public:
    Ref<Image> DecoImage;
    Ref<ColtrolDeco> C_deco;
    Ref<AllDeco> DatosDeco;
    Ref<MacetasControl> Ctrol_M;  // its MacetaDate is the selected pot
    Ref<InfoTiendaGui> T_control; // its ExibidorActual is the selected stand
    Ref<TextLabel> Price;
    std::int32_t idDeco = 0; // from the object's name
    std::int32_t Stade = 0;  // 0 not bought, 1 bought, for the current target
    Ref<Button> Set;
    Ref<Button> Buy;
    std::string Name; // the current purchase flag; empty while there is no target
    Colour ColorSave; // written by the colour window before it sets the decoration
    Ref<SceneObject> ColorWindows;
    std::int32_t DineroActual = 0;

    void BuyDeco();
    void SetDeco();
    void RemoveDeco();
    void OpenWindowsColor();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    // The decoration's catalogue entry, or null once the catalogue is gone.
    const Decoinfo* info() const;
    bool inShop() const;
    // The selected pot when it is bought, else null.
    DateMacetas* selectedPot() const;
    // The flag of the target the entry acts on right now; empty when there is none.
    std::string currentFlag() const;
    // Reads `Name` into `Stade`, creating it with 0.
    void readStade();
    // Whether a pot decoration place is chosen (the shop panel may have left a stand index).
    bool placeChosen() const;
    void updateButtons();
};

} // namespace greenrow
