// AvisoMacetas: what each owned pot asks of the player — water, a harvest or a revive —
// shown as a small icon over the pot and counted on the row's arrows, so a pot out of view
// is not forgotten. It only reads the pots and the row; it changes no plant and no key.
#pragma once

#include "engine/Colour.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Sprite.hpp"

#include <cstdint>
#include <vector>

namespace greenrow {

class ControlMacetas;
class Image;
class Planta;
class SceneObject;
class SpriteRenderer;
class TextLabel;

// Ordered by urgency: a pot's most urgent need decides its icon and its badge's colour.
enum class AvisoMaceta { Ninguno, Lista, Sed, Marchita };

class AvisoMacetas : public Component {
public:
    // A plant is thirsty below this share of full water: there it loses life quickly.
    static constexpr float kUmbralSed = 0.55f;

    // One arrow's badge: shown while some pot that way needs the player.
    struct Insignia {
        Ref<SceneObject> Objeto;
        Ref<TextLabel> Cuenta;
        Ref<Image> Fondo; // tinted by the most urgent need that way
    };

    Ref<ControlMacetas> Fila;
    std::vector<Ref<SpriteRenderer>> Iconos; // one per pot, in row order
    SpriteRef IconoSed;
    SpriteRef IconoLista;
    SpriteRef IconoMarchita;
    Colour ColorSed;
    Colour ColorLista;
    Colour ColorMarchita;
    Insignia Prev; // on the previous-pot arrow
    Insignia Next; // on the next-pot arrow

    // What the plant needs now, withered first, then ripe, then thirsty; no plant needs
    // nothing.
    static AvisoMaceta avisoDe(const Planta* plant);

    // As of the last frame step: the need of pot `index` and the pots needing the player
    // before and after the selected one.
    AvisoMaceta aviso(std::size_t index) const;
    std::int32_t cuentaPrev() const { return cuentaPrev_; }
    std::int32_t cuentaNext() const { return cuentaNext_; }

protected:
    void onFrame() override;

private:
    void mostrar(Insignia& insignia, std::int32_t cuenta, AvisoMaceta peor);

    std::vector<AvisoMaceta> avisos_;
    std::int32_t cuentaPrev_ = 0;
    std::int32_t cuentaNext_ = 0;
};

} // namespace greenrow
