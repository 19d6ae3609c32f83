// MacetasControl: the care panel of the selected pot. It shows the plant's seed picture,
// growth, water and life, offers the controls that fit the pot's state, and carries out
// watering, reviving, planting, unplanting and harvesting.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Template.hpp"

#include <cstdint>
#include <memory>
#include <string_view>

namespace greenrow {

class AllSeed;
class BotonRegar;
class Button;
class DateMacetas;
class MacetaPlant;
class Planta;
class SceneObject;
class Scrollbar;
class SpriteRenderer;
class Text3D;
class TextLabel;

class MacetasControl : public Component {
public:
    Ref<MacetaPlant> MacetaActual;
    Ref<DateMacetas> MacetaDate;
    Ref<Text3D> PorcentajeDeAbono;
    Ref<SceneObject> InfoAbono;
    Ref<SceneObject> ParticleAbono;
    Ref<Scrollbar> VidaPlanta_Bar;
    Ref<Scrollbar> AguaPlanta_Bar;
    Ref<Scrollbar> TiempoPlanta_Bar;
    Ref<TextLabel> TiempoPlantaText;
    Ref<SceneObject> PosRiego; // its world position and rotation place the watering effect
    std::shared_ptr<const Template> ParticulaAgua;
    Ref<SceneObject> ReviveButton;
    Ref<SceneObject> AbonoButton;
    Ref<Button> Cosechar;
    Ref<Button> Desplantar;
    bool EsPlantable = false;
    Ref<SpriteRenderer> ImagenPlanta;
    Ref<AllSeed> seed;
    // The watering button's state, told of every change made here (may be empty).
    Ref<BotonRegar> EstadoRiego;

    void Setmaceta(DateMacetas* Mac);
    void ActualizarPorBoton();
    void Regar();
    void Revive();
    void Plantar_C(std::int32_t Id);
    void Desplantar_C();
    void cosechar_C();

    // The selected pot's plant right now (never lagging a frame), or null.
    Planta* livePlant() const;
    // Whether Regar() would water now: a living plant with its ripe visual, past the wait
    // that follows a watering.
    bool puedeRegar() const;

protected:
    void onCreate() override;
    void onFrame() override;

private:
    // Writes the status word of the chosen language; any other language keeps the text.
    void setStatus(std::string_view es, std::string_view en);
    void riegoCambiado();
};

} // namespace greenrow
