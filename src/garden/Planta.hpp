// Planta: a growing plant. It keeps the calendar time at which it is ripe, shows the phase
// visual for the time grown, and runs its water and life model every frame.
#pragma once

#include "engine/Animator.hpp"
#include "engine/CalendarTime.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace greenrow {

class Planta : public Component {
public:
    Planta();

    // Fields in the order the plant kinds are configured; the pot record and the care panel
    // read and write several of them directly.
    bool Lista = false;
    CalendarTime FinPlanta; // ripe at this moment; whole seconds
    std::int32_t ID = 0;
    std::int32_t CantItemCosecha = 0;
    float NivelAgua_Plantada = 100.0f; // full water; forced to 100 whatever was configured
    float VidaPlanta_Plantada = 0.0f;
    float FactMultVida = 0.0f; // life lost per second (negative: regained)
    float VidaPlanta = 0.0f;
    float NivelAgua = 0.0f;
    float TiempoCrecimiento = 0.0f; // seconds grown
    Ref<SceneObject> Fase1;
    Ref<SceneObject> Fase2;
    Ref<SceneObject> Fase3;
    Ref<SceneObject> Fase4; // may be empty: such a plant never shows a ripe visual
    Ref<SceneObject> MuertaImg;
    std::string Nombre;
    std::int32_t Min_Crecer = 0;
    std::int32_t Seg_Crecer = 0;

private:
    float TiempoFase2 = 0.0f;
    float TiempoFase3 = 0.0f;
    std::int32_t Resultado = 0; // seconds left until FinPlanta

public:
    float VelConsumoAgua = 0.0f; // water falls by this / 50 per second

private:
    CalendarTime DateCompare;

public:
    float Tiempo = 0.0f; // watering timer: the care panel waters again once it is below 0
    std::array<Ref<Animator>, 4> Anim;
    bool Muerta = false;
    float ExpPlanta = 0.0f;

    void PlantarP();
    // Planting with fertiliser: the growth time of this copy is cut by the percentage.
    void PlantarP(float PorcentajeMenos);
    void Regar();
    // The fertilised growth time, shared with the fertiliser menu's saving: each part cut by
    // the percentage in float, its fraction dropped (10 min 30 s at 25 % gives 7 min 22 s).
    static void CrecimientoConAbono(std::int32_t& Min, std::int32_t& Seg, float PorcentajeMenos);
    void AddHoras(std::int32_t min, CalendarTime Date);
    void AddSegundos(std::int32_t Seg, CalendarTime Date);
    // D1 - D2 in whole seconds (each side's fraction dropped), saturated to 32 bits.
    static std::int32_t CompararFechasSeg(const CalendarTime& D1, const CalendarTime& D2);
    // Restores a saved plant and applies the seconds since `FechaGuardado` with the saved
    // factor. False, with nothing changed, when `FechaFin` is not a readable time: the pot
    // record decides what to do then.
    bool Cargarplanta(float vida, float Agua, std::string_view FechaFin, float FactMultVidaGuardado,
                      const CalendarTime& FechaGuardado);
    std::string ObtenerFechaFin() const;
    // The restore's rule for a time away, shared with the welcome-back summary: the seconds
    // since the save (a clock set back counts as none), then life and water after that many
    // seconds at the saved factor, with nothing clamped.
    static std::int32_t SegundosAusente(const CalendarTime& now, const CalendarTime& FechaGuardado);
    static float VidaTrasAusencia(float vida, float FactMultVidaGuardado, std::int32_t segundos);
    static float AguaTrasAusencia(float Agua, float VelConsumo, std::int32_t segundos);
    // The life factor the frame step picks for `agua` of `aguaLlena`; `previo` where no band
    // applies.
    static float FactorDeVida(float agua, float aguaLlena, float previo);
    // Redraws the visuals from the last frame's values; advances nothing.
    void Actualizar();
    // Whether this plant has run a frame step: until then a restored plant still holds the
    // raw restored values, so its pot keeps the record it was restored from.
    bool hasRunFrameStep() const { return ranFrameStep_; }

protected:
    void onCreate() override;
    void onFrame() override;

private:
    float growthTime() const; // Min_Crecer * 60 + Seg_Crecer seconds
    using Phases = std::array<SceneObject*, 4>;
    Phases phases() const;
    void setRegando(const Phases& fases, bool value);
    void showWithered(bool withered);
    void showPhases(float G, bool phase2NeedsUnripe);
    // Picture slots 0..3 are the phases, 4 the withered picture.
    static constexpr std::size_t kMuertaSlot = 4;
    void preparePictures();
    void setPicture(std::size_t slot, bool active);

    bool ranFrameStep_ = false;
    // Phases whose watering flag this plant turned on and has not turned off yet: only the
    // plant sets it, so the others need no clearing each frame.
    std::array<bool, 4> regandoOn_{};
    std::array<Animator::ParameterId, 4> regandoId_{};
    std::array<bool, 4> regandoIdKnown_{};
    // The pictures as this plant last left them. While the scene's structure is unchanged
    // since, nothing has switched, made or destroyed any object, so switching one to the
    // state it is known to be in is skipped: a frame in which no picture changes touches
    // none. (The picture fields are set when the plant is built, not while it grows.)
    struct Pictures {
        std::array<SceneObject*, 5> objects{};
        std::array<bool, 5> known{};
        std::array<bool, 5> active{};
        std::uint64_t at = 0; // the scene's structure version they were left at; 0: never
    };
    Pictures pictures_;
};

} // namespace greenrow
