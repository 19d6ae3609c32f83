// DateMacetas: the pot record. It keeps the pot's persistent state in one stored text
// ("MacetaNumero" + pot id), restores the growing plant at start, plants, unplants and
// revives for the care panel, shows decorations and colour, covers pots not yet available,
// and saves on every change, periodically, and when the game closes.
#pragma once

#include "engine/Audio.hpp"
#include "engine/CalendarTime.hpp"
#include "engine/Colour.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Template.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace greenrow {

class AllDeco;
class AllPlants;
class MacetaPlant;
class Planta;
class SceneObject;
class SpriteRenderer;

// The record of one pot, fields in stored order.
struct Maceta {
    bool Vacio = true;
    std::int32_t IdPlant = 0;
    std::string FechaFin = " 2000/1/1 0:0:0";
    float Vida = 0.0f;
    float Agua = 0.0f;
    float Fertilizante = 0.0f;
    float FactoMultVida = 0.0f;
    CalendarTime HoraGuardado;

    // The eight fields joined by U+00BA; floats in the stored float text.
    std::string toText() const;
    // Empty when the text has fewer than eight fields or a field does not parse; fields
    // past the eighth are ignored. FechaFin stays text (read only for a planted pot).
    static std::optional<Maceta> fromText(std::string_view text);
};

class DateMacetas : public Component {
public:
    static constexpr std::string_view kEmptyEndTime = " 2000/1/1 0:0:0";
    // Where the harvest effect's copy is placed, over the pot's origin.
    static constexpr float kAlturaEfecto = 2.38f;

    float PorcentajeAbono = 0.0f;
    Maceta Date;
    Ref<greenrow::MacetaPlant> MacetaPlant;
    Ref<SceneObject> Lookmaceta; // configured: cover of a pot not yet available
    Ref<AllPlants> Plantas;
    std::int32_t NumMacetas = 0;
    float Time_Save = 0.0f; // configured start value
    std::int32_t IdMaceta = 0;
    Ref<Planta> PlantaInterna;
    Ref<SpriteRenderer> DecoImage1; // configured
    Ref<SpriteRenderer> DecoImage2; // configured
    std::int32_t IdDeco1 = 0;
    std::int32_t IdDeco2 = 0;
    Ref<AllDeco> Decos; // configured
    bool Unlook = false;
    Ref<SpriteRenderer> Sr;
    Colour DefaultColor;                             // configured
    std::shared_ptr<const Template> ParticleColor;   // configured
    ClipRef SoundColor;                              // configured
    std::shared_ptr<const Template> ParticleHavehts; // configured
    ClipRef SoundHavehts;                            // configured
    Colour ColorHavehts;                             // configured

    void Actualizar();
    void Plantar(std::int32_t id);
    void Desplantar();
    void Revivir();
    void AplicarAbono(float Porcentaje);
    void EffectHavesth();
    void EffectColorChangue(Colour C);
    void CargarMaceta();
    void GuardarMacetaActual();

    // The plant the pot holds right now (see MacetaPlant::livePlant), or null.
    Planta* livePlant() const;
    // Bought: the pot on offer (and every pot past it) is not, so nothing may be set on it.
    bool owned() const;

protected:
    void onCreate() override;
    void onClosing() override;

private:
    void DestruirPlanta();

    // Where plant copies hang: the holder's attachment point, else the pot itself.
    SceneObject* plantParent() const;
    // Copies template `Date.IdPlant` and restores it from `Date`; false (no copy left) when
    // the kind is not in the list or the end time does not read.
    bool restorePlant();
    void keepUnreadableRecord(const std::string& text);
    void showDecoration(const std::string& datos, std::int32_t place, std::int32_t& idDeco,
                        SpriteRenderer* image);
    // One warning per distinct unreadable text, not one every refresh.
    void warnOnce(const std::string& what, const std::string& text);

    std::string Datos1;
    std::string Datos2;
    std::string ColorDatos;
    // The stored record did not read: it is kept as stored until the player acts on the pot.
    bool recordUnreadable_ = false;
    // The plant restored at start: until its first frame step the stored record is the truth.
    Ref<Planta> restoredPlant_;
    std::set<std::string> warned_;
};

} // namespace greenrow
