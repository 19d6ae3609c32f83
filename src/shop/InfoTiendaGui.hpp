// InfoTiendaGui: the shop panel. It keeps one stand selected, tells what the stand holds in
// the player's language, places a plant from the display stock on it or takes it off, and
// opens the decoration of the selected stand.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <cstdint>
#include <vector>

namespace greenrow {

class Animator;
class Button;
class ColorSelector;
class ColtrolDeco;
class Exibidor;
class TextLabel;

class InfoTiendaGui : public Component {
public:
    std::vector<Ref<Exibidor>> Exibidores; // index = the stand's IdExibidor
    Ref<TextLabel> InfoItem;
    Ref<Button> RemoveItem;
    std::int32_t ExibidorActual = 0;
    Ref<ColorSelector> SetColor; // the colour window
    Ref<Animator> Anim;          // the panel's own, taken at creation
    Ref<ColtrolDeco> CDeco;

    void AbrirMenu();
    void CerrarMenu();
    void SelecExibidor(std::int32_t Ex);
    void ActInf();
    void ExibirPlanta(std::int32_t Id);
    void RemoverPlanta();
    void DecorarExibidor();
    void EditarColor();

    // The selected stand, or null when ExibidorActual names none.
    Exibidor* selectedStand() const;

protected:
    void onCreate() override;
    void onFrame() override;
};

} // namespace greenrow
