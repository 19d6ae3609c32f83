// Planta: planting, end-time arithmetic, restore, and the per-frame phase, water and life model.
#include "garden/Planta.hpp"

#include "engine/Saturate.hpp"
#include "engine/Scene.hpp"
#include "engine/Services.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace greenrow {
namespace {

constexpr std::string_view kRegando = "regando";

void setActiveIfPresent(SceneObject* o, bool active) {
    if (o != nullptr)
        o->setActive(active);
}

} // namespace

Planta::Planta() {
    NivelAgua_Plantada = 100.0f;
}

// The sum is made in 64 bits and clamped to 32 before it becomes a float, so a huge minute count
// cannot overflow. 2 min 30 s gives 150.
float Planta::growthTime() const {
    const std::int64_t g = std::int64_t{Min_Crecer} * 60 + std::int64_t{Seg_Crecer};
    return static_cast<float>(saturateInt32(g));
}

Planta::Phases Planta::phases() const {
    return {Fase1.get(), Fase2.get(), Fase3.get(), Fase4.get()};
}

// AddHoras and AddSegundos leave their result in DateCompare, so it is copied back after each
// step; without the first copy the minutes would be lost.
void Planta::PlantarP() {
    FinPlanta = services().clock->now();
    AddHoras(Min_Crecer, FinPlanta);
    FinPlanta = DateCompare;
    AddSegundos(Seg_Crecer, FinPlanta);
    FinPlanta = DateCompare;
    Muerta = false;
    VidaPlanta = VidaPlanta_Plantada;
    NivelAgua = NivelAgua_Plantada;
}

void Planta::CrecimientoConAbono(std::int32_t& Min, std::int32_t& Seg, float PorcentajeMenos) {
    // More than the whole growth time cannot be cut; a negative cut lengthens it.
    if (PorcentajeMenos > 100.0f)
        PorcentajeMenos = 100.0f;
    // NaN fails the comparison above and would reach the integer conversions below, so it counts
    // as no cut.
    if (std::isnan(PorcentajeMenos))
        PorcentajeMenos = 0.0f;
    const float p = PorcentajeMenos / 100.0f;
    const float a = static_cast<float>(std::int64_t{Min} * 60);
    // Minutes and seconds are cut and floored separately, so a fraction of a minute is dropped,
    // not carried into Seg: 5 min 30 s at 50 % gives 2 min 15 s, not 2 min 45 s.
    Min = floorToInt32((a - p * a) / 60.0f);
    const float s = static_cast<float>(Seg);
    Seg = floorToInt32(s - p * s);
}

// The cut is written into this plant's own growth time, so growthTime() and the phase thresholds
// shrink with it. A second call would cut the already shortened time again.
void Planta::PlantarP(float PorcentajeMenos) {
    CrecimientoConAbono(Min_Crecer, Seg_Crecer, PorcentajeMenos);
    PlantarP();
}

// Adds minutes, whatever the name says, and hands the result back only through DateCompare.
void Planta::AddHoras(std::int32_t min, CalendarTime Date) {
    DateCompare = Date;
    DateCompare = Date.addMinutes(min);
}

void Planta::AddSegundos(std::int32_t Seg, CalendarTime Date) {
    DateCompare = Date;
    DateCompare = Date.addSeconds(Seg);
}

// Positive when D1 is the later time, and held to the 32-bit range.
std::int32_t Planta::CompararFechasSeg(const CalendarTime& D1, const CalendarTime& D2) {
    return saturateInt32(CalendarTime::wholeSecondsBetween(D1, D2));
}

bool Planta::Cargarplanta(float vida, float Agua, std::string_view FechaFin,
                          float FactMultVidaGuardado, const CalendarTime& FechaGuardado) {
    // Parsed before any field is written, so a text that does not read leaves the plant as it was.
    const std::optional<CalendarTime> fin = CalendarTime::parse(FechaFin);
    if (!fin)
        return false;
    FinPlanta = *fin;
    const std::int32_t e = SegundosAusente(services().clock->now(), FechaGuardado);
    // The whole absence at the saved factor; the first frame clamps and decides withering.
    VidaPlanta = VidaTrasAusencia(vida, FactMultVidaGuardado, e);
    NivelAgua = AguaTrasAusencia(Agua, VelConsumoAgua, e);
    return true;
}

std::int32_t Planta::SegundosAusente(const CalendarTime& now, const CalendarTime& FechaGuardado) {
    // A clock set back since the save (by hand, or a daylight-saving fall-back) measures a
    // negative absence: it counts as none, so a watered plant is not killed by it.
    return std::max<std::int32_t>(0, CompararFechasSeg(now, FechaGuardado));
}

float Planta::VidaTrasAusencia(float vida, float FactMultVidaGuardado, std::int32_t segundos) {
    return vida - static_cast<float>(segundos) * FactMultVidaGuardado;
}

// Uses the same rate as the frame step: a VelConsumo of 5 drains 0.1 per second, so 100 s away
// takes 80 down to 70.
float Planta::AguaTrasAusencia(float Agua, float VelConsumo, std::int32_t segundos) {
    return Agua + (VelConsumo / -50.0f) * static_cast<float>(segundos);
}

std::string Planta::ObtenerFechaFin() const {
    return FinPlanta.endTimeText();
}

// Checks nothing itself and may overshoot: water at 80 becomes 130 until the next frame step caps
// it. Tiempo starts the wait that MacetasControl::puedeRegar() needs to see run below zero.
void Planta::Regar() {
    setRegando(phases(), true);
    Tiempo = 2.0f;
    VidaPlanta = VidaPlanta + 1.0f;
    NivelAgua = NivelAgua + 50.0f;
}

void Planta::setRegando(const Phases& fases, bool value) {
    for (std::size_t i = 0; i < fases.size(); ++i) {
        // A phase hidden while its flag is on keeps regandoOn_ set, so the flag is still cleared
        // once that phase is active again.
        if (!value && !regandoOn_[i])
            continue; // still off since this plant last turned it off
        if (fases[i] != nullptr && fases[i]->activeInHierarchy())
            if (Animator* anim = Anim[i].get()) {
                if (!regandoIdKnown_[i]) {
                    regandoId_[i] = anim->parameterId(kRegando);
                    regandoIdKnown_[i] = true;
                }
                anim->setBool(regandoId_[i], value);
                regandoOn_[i] = value;
            }
    }
}

// The cached pointers hold only for one scene structure. When the version differs they are read
// again and the known states forgotten, so each picture is set afresh.
void Planta::preparePictures() {
    if (pictures_.at != 0 && pictures_.at == scene().structureVersion())
        return;
    const Phases fases = phases();
    for (std::size_t i = 0; i < fases.size(); ++i)
        pictures_.objects[i] = fases[i];
    pictures_.objects[kMuertaSlot] = MuertaImg.get();
    pictures_.known = {};
}

void Planta::setPicture(std::size_t slot, bool active) {
    if (pictures_.known[slot] && pictures_.active[slot] == active)
        return;
    setActiveIfPresent(pictures_.objects[slot], active);
    pictures_.known[slot] = true;
    pictures_.active[slot] = active;
}

float Planta::FactorDeVida(float agua, float aguaLlena, float previo) {
    // Bands in double; water on a band's edge or in a gap between bands keeps the factor.
    const double W = aguaLlena;
    const double A = agua;
    float factor = previo;
    // onFrame subtracts this factor times the frame time, so the negative value heals: with 100 as
    // full, water at 80 gains 1 life per second and water at 20 loses 3.5.
    if (A > 0.75 * W)
        factor = -1.0f;
    if (0.55 * W < A && A < 0.75 * W)
        factor = 0.5f;
    if (0.35 * W < A && A < 0.54 * W)
        factor = 1.5f;
    if (0.10 * W < A && A < 0.34 * W)
        factor = 3.5f;
    if (A < 0.09 * W)
        factor = 10.0f;
    return factor;
}

void Planta::showWithered(bool withered) {
    if (withered) {
        for (std::size_t i = 0; i < 4; ++i)
            setPicture(i, false);
        setPicture(kMuertaSlot, true);
    } else {
        setPicture(kMuertaSlot, false);
    }
    Muerta = withered;
}

// With G at 100 the thresholds are 15 and 45: a growth of 10 shows the first picture, 30 the
// second, 60 the third and 101 the last.
void Planta::showPhases(float G, bool phase2NeedsUnripe) {
    const float TC = TiempoCrecimiento;
    const auto show = [this](std::size_t phase) {
        for (std::size_t i = 0; i < 4; ++i)
            setPicture(i, i == phase);
    };
    // At TC exactly on a threshold no row applies and the visuals stay as they were.
    if (TC < TiempoFase2)
        show(0);
    // The extra test matters for Actualizar(), which can run before onFrame has derived the
    // thresholds from the current G.
    if (TiempoFase2 < TC && TC < TiempoFase3 && (!phase2NeedsUnripe || TC < G))
        show(1);
    if (TiempoFase3 < TC && TC < G)
        show(2);
    if (TC > G)
        show(3);
}

void Planta::Actualizar() {
    preparePictures();
    // Withering sticks here, while onFrame judges by life alone and so lifts it once life is above
    // 1.
    showWithered(VidaPlanta <= 1.0f || Muerta);
    if (!Muerta)
        showPhases(growthTime(), true);
    // Stamped after the switching, so a version change caused by the plant's own pictures does not
    // discard the cache.
    pictures_.at = scene().structureVersion();
}

void Planta::onCreate() {
    NivelAgua_Plantada = 100.0f;
    const auto fases = phases();
    // Anim shares its index with phases(); setRegando relies on that pairing.
    for (std::size_t i = 0; i < fases.size(); ++i)
        Anim[i] = fases[i] != nullptr ? fases[i]->getComponent<Animator>() : nullptr;
}

void Planta::onFrame() {
    ranFrameStep_ = true;
    const float G = growthTime();
    TiempoFase2 = 0.15f * G;
    TiempoFase3 = 0.45f * G;

    // Limits come first because a restore, a watering or the last frame's drain can leave values
    // out of range, and the factor and withering below read them.
    if (VidaPlanta > VidaPlanta_Plantada)
        VidaPlanta = VidaPlanta_Plantada;
    if (NivelAgua > NivelAgua_Plantada)
        NivelAgua = NivelAgua_Plantada;
    if (NivelAgua < 0.0f)
        NivelAgua = 0.0f;
    if (VidaPlanta < 0.0f)
        VidaPlanta = 0.0f;

    // The watering flag is a one-frame pulse; the animators play the motion it starts.
    preparePictures();
    Tiempo = Tiempo - frameTime();
    if (Tiempo < 2.0f)
        setRegando({pictures_.objects[0], pictures_.objects[1], pictures_.objects[2],
                    pictures_.objects[3]},
                   false);

    FactMultVida = FactorDeVida(NivelAgua, NivelAgua_Plantada, FactMultVida);

    // Seconds left until ripe, negative afterwards: with G at 150 and 40 left, growth is 110.
    // Growth follows the clock, not summed frame times.
    Resultado = CompararFechasSeg(FinPlanta, services().clock->now());
    TiempoCrecimiento = G - static_cast<float>(Resultado);

    showWithered(VidaPlanta <= 1.0f);
    if (!Muerta)
        showPhases(G, false);
    pictures_.at = scene().structureVersion();

    const float dt = frameTime();
    // Drained after the pictures are chosen, so this loss shows, and can wither the plant, only at
    // the next step.
    VidaPlanta = VidaPlanta - dt * FactMultVida;
    NivelAgua = NivelAgua + dt * (VelConsumoAgua / -50.0f);
}

} // namespace greenrow
