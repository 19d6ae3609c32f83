// AvisoMacetas: each frame, the need of every owned pot, its icon, and the arrows' counts.
#include "garden/AvisoMacetas.hpp"

#include "engine/NumberText.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "garden/ControlMacetas.hpp"
#include "garden/DateMacetas.hpp"
#include "garden/Planta.hpp"

#include <algorithm>

namespace greenrow {

// Each frame the row's owned pots are turned into needs, kept by pot index in avisos_, and then
// shown. The first loop classifies each plant and tallies the needs on either side of the selected
// pot; the second sets the icons from the stored needs; the badges come last, from the tallies.
AvisoMaceta AvisoMacetas::avisoDe(const Planta* plant) {
    if (plant == nullptr)
        return AvisoMaceta::Ninguno;
    if (plant->Muerta)
        return AvisoMaceta::Marchita;
    // A ripe plant asks for the harvest, which ends its thirst too.
    const float G =
        static_cast<float>(std::int64_t{plant->Min_Crecer} * 60 + std::int64_t{plant->Seg_Crecer});
    // Growth time in seconds: 2 min 30 s gives 150, so the plant is ripe once TiempoCrecimiento
    // reaches 150.
    if (G - plant->TiempoCrecimiento <= 0.0f)
        return AvisoMaceta::Lista;
    // Relative to the plant's own full level: with 100, a level of 50 is thirsty and 60 is not.
    if (plant->NivelAgua < kUmbralSed * plant->NivelAgua_Plantada)
        return AvisoMaceta::Sed;
    return AvisoMaceta::Ninguno;
}

// Before the first completed step the list is empty, so every index answers Ninguno.
AvisoMaceta AvisoMacetas::aviso(std::size_t index) const {
    return index < avisos_.size() ? avisos_[index] : AvisoMaceta::Ninguno;
}

void AvisoMacetas::onFrame() {
    const ControlMacetas* row = Fila.get();
    if (row == nullptr)
        return;
    // Resized and cleared together, so pots skipped below keep no need from an earlier frame.
    avisos_.assign(row->Macetas.size(), AvisoMaceta::Ninguno);
    cuentaPrev_ = 0;
    cuentaNext_ = 0;
    AvisoMaceta peorPrev = AvisoMaceta::Ninguno;
    AvisoMaceta peorNext = AvisoMaceta::Ninguno;
    for (std::size_t i = 0; i < row->Macetas.size(); ++i) {
        const DateMacetas* pot = row->Macetas[i].get();
        // A pot not bought yet holds nothing of the player's.
        if (pot == nullptr || static_cast<std::int64_t>(i) >= row->NumMacetas)
            continue;
        const AvisoMaceta a = avisoDe(pot->livePlant());
        avisos_[i] = a;
        if (a == AvisoMaceta::Ninguno)
            continue;
        const auto index = static_cast<std::int64_t>(i);
        // The selected pot gets an icon but counts for neither arrow: with Pos 2 and needs at 0, 2
        // and 3, each side counts 1.
        if (index < row->Pos) {
            ++cuentaPrev_;
            // The maximum relies on the enum's order, least urgent first.
            peorPrev = std::max(peorPrev, a);
        } else if (index > row->Pos) {
            ++cuentaNext_;
            peorNext = std::max(peorNext, a);
        }
    }
    // An icon beyond the last pot reads Ninguno and is hidden.
    for (std::size_t i = 0; i < Iconos.size(); ++i) {
        SpriteRenderer* icon = Iconos[i].get();
        if (icon == nullptr)
            continue;
        const AvisoMaceta a = aviso(i);
        const SpriteRef& sprite = a == AvisoMaceta::Marchita ? IconoMarchita
                                  : a == AvisoMaceta::Sed    ? IconoSed
                                  : a == AvisoMaceta::Lista  ? IconoLista
                                                             : nullptr;
        if (sprite != nullptr && icon->sprite() != sprite)
            icon->setSprite(sprite);
        // A need whose sprite is not configured hides the icon as well.
        icon->object().setActive(sprite != nullptr);
    }
    mostrar(Prev, cuentaPrev_, peorPrev);
    mostrar(Next, cuentaNext_, peorNext);
}

void AvisoMacetas::mostrar(Insignia& insignia, std::int32_t cuenta, AvisoMaceta peor) {
    if (SceneObject* o = insignia.Objeto.get())
        o->setActive(cuenta > 0);
    // A hidden badge keeps its old text and tint; both are set again when it shows.
    if (cuenta <= 0)
        return;
    if (TextLabel* label = insignia.Cuenta.get())
        label->setText(text::formatInt(cuenta));
    // With a count above 0 the worst need is at least Lista, so the last branch means ripe.
    if (Image* fondo = insignia.Fondo.get())
        fondo->setColour(peor == AvisoMaceta::Marchita ? ColorMarchita
                         : peor == AvisoMaceta::Sed    ? ColorSed
                                                       : ColorLista);
}

} // namespace greenrow
