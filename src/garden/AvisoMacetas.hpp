// AvisoMacetas: what each owned pot asks of the player — water, a harvest or a revive —
// shown as a small icon over the pot and counted on the row's arrows, so a pot out of view
// is not forgotten. From the shop, the garden button carries the most urgent need with its
// count, and a plant about to wither raises it with a sound. It only reads the pots and the
// row; it changes no plant and no key.
#pragma once

#include "engine/Audio.hpp"
#include "engine/Colour.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Sprite.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace greenrow {

class Animator;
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
        // The same need's symbol beside the count, so the need reads without its colour.
        Ref<Image> Simbolo;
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
    // From the shop: the garden button's badge, the most urgent need of all the pots with
    // the number of pots that have it. A plant in danger of withering counts as thirsty
    // there, even a ripe one, as water is what saves it.
    Insignia Huerto;
    Ref<SceneObject> Tienda;        // the shop's interface: the player is in the shop while active
    Ref<Animator> RealceHuerto;     // the garden badge's animator; kRealce replays its pop-in
    ClipRef SonidoPeligro;          // played once as a plant comes within HorizontePeligro
    float HorizontePeligro = 60.0f; // seconds

    static constexpr std::string_view kRealce = "Realce";

    // What the plant needs now, withered first, then ripe, then thirsty; no plant needs
    // nothing.
    static AvisoMaceta avisoDe(const Planta* plant);
    // Whether the plant, left alone from now, withers within `segundos`, by its own water
    // and life rule (forecast in quarter seconds). A withered plant is past the danger.
    static bool marchitaPronto(const Planta& plant, float segundos);
    // The same forecast taken every quarter second of the way, with no shortcut.
    static bool marchitaPasoAPaso(const Planta& plant, float segundos);

    // As of the last frame step: the need of pot `index` and the pots needing the player
    // before and after the selected one.
    AvisoMaceta aviso(std::size_t index) const;
    std::int32_t cuentaPrev() const { return cuentaPrev_; }
    std::int32_t cuentaNext() const { return cuentaNext_; }
    std::int32_t cuentaHuerto() const { return cuentaHuerto_; }
    AvisoMaceta avisoHuerto() const { return peorHuerto_; }

protected:
    void onFrame() override;

private:
    void mostrar(Insignia& insignia, std::int32_t cuenta, AvisoMaceta peor);
    // The pots in danger now; true when one of them came into danger while in the shop.
    bool vigilarPeligro(const ControlMacetas& row);
    void avisarPeligro();

    std::vector<AvisoMaceta> avisos_;
    std::int32_t cuentaPrev_ = 0;
    std::int32_t cuentaNext_ = 0;
    std::int32_t cuentaHuerto_ = 0;
    AvisoMaceta peorHuerto_ = AvisoMaceta::Ninguno;
    // Per pot: in danger now, and whether the player was warned of this danger (only from
    // the shop; cleared once the danger is over, so a new danger warns again).
    std::vector<char> peligro_;
    std::vector<char> avisado_;
};

} // namespace greenrow
