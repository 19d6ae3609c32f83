// AvisoMacetas: each frame, the need of every owned pot, its icon, the arrows' counts and the
// garden button's, and the warning of a plant about to wither.
#include "garden/AvisoMacetas.hpp"

#include "engine/Animator.hpp"
#include "engine/NumberText.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "garden/ControlMacetas.hpp"
#include "garden/DateMacetas.hpp"
#include "garden/Planta.hpp"
#include "state/Keys.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace greenrow {

// The order of the tests is the order of urgency: each return hides the needs after it, so a
// withered plant that is also dry reports only Marchita.
AvisoMaceta AvisoMacetas::avisoDe(const Planta* plant) {
    if (plant == nullptr)
        return AvisoMaceta::Ninguno;
    if (plant->Muerta)
        return AvisoMaceta::Marchita;
    // A ripe plant asks for the harvest, which ends its thirst too.
    const float G =
        static_cast<float>(std::int64_t{plant->Min_Crecer} * 60 + std::int64_t{plant->Seg_Crecer});
    // With Min_Crecer 2 and Seg_Crecer 30, G is 150 seconds, and the plant is ripe once
    // TiempoCrecimiento reaches 150.
    if (G - plant->TiempoCrecimiento <= 0.0f)
        return AvisoMaceta::Lista;
    if (plant->NivelAgua < kUmbralSed * plant->NivelAgua_Plantada)
        return AvisoMaceta::Sed;
    return AvisoMaceta::Ninguno;
}

namespace {

constexpr float kPaso = 0.25f;

// The most a plant's life factor can be at water `agua` after passing through the bands above
// it: the band's own, a gap between bands counted as the band below it.
float peorFactor(double agua, double llena) {
    // With llena 100, water 5 gives 10, 20 gives 3.5, 50 gives 1.5, 60 gives 0.5 and 90 gives -1,
    // a negative factor under which life rises instead of falling.
    if (agua < 0.10 * llena)
        return 10.0f;
    if (agua < 0.35 * llena)
        return 3.5f;
    if (agua < 0.55 * llena)
        return 1.5f;
    if (agua <= 0.75 * llena)
        return 0.5f;
    return -1.0f;
}

} // namespace

bool AvisoMacetas::marchitaPronto(const Planta& plant, float segundos) {
    if (plant.Muerta)
        return false;
    const float vida = std::min(plant.VidaPlanta, plant.VidaPlanta_Plantada);
    // Left alone a plant's water only falls, so its factor only rises, to at most what the
    // water at the horizon gives: a life that outlasts that pace (with a second to spare for
    // the quarter steps' rounding) cannot end within it. Most plants leave here, every frame.
    const float agua = std::clamp(plant.NivelAgua, 0.0f, plant.NivelAgua_Plantada);
    // Worked through for 60 seconds, a full level of 100 and VelConsumoAgua 50: water ends at 100
    // - 61 * 50 / 50 = 39, whose factor is 1.5, so a plant with more than 92.5 life leaves early
    // unless its current FactMultVida is higher.
    const float aguaFinal =
        std::max(agua - (segundos + 1.0f) * plant.VelConsumoAgua / 50.0f, 0.0f);
    // The current factor counts too, since it feeds the first step; the floor of 0 keeps a
    // negative factor from being credited as life gained.
    const float peor =
        std::max({plant.FactMultVida, peorFactor(aguaFinal, plant.NivelAgua_Plantada), 0.0f});
    // A factor that is not finite, or a NaN life, fails this test and is left to the stepped
    // forecast.
    if (std::isfinite(peor) && vida - (segundos + 1.0f) * peor > 1.0f)
        return false;
    return marchitaPasoAPaso(plant, segundos);
}

bool AvisoMacetas::marchitaPasoAPaso(const Planta& plant, float segundos) {
    if (plant.Muerta)
        return false;
    float vida = std::min(plant.VidaPlanta, plant.VidaPlanta_Plantada);
    float agua = std::clamp(plant.NivelAgua, 0.0f, plant.NivelAgua_Plantada);
    float factor = plant.FactMultVida;
    // Both ends are checked: 60 seconds means 241 passes, from t = 0 to t = 60.
    for (float t = 0.0f; t <= segundos; t += kPaso) {
        factor = Planta::FactorDeVida(agua, plant.NivelAgua_Plantada, factor);
        // Life ends at 1, not 0: from life 11 at factor 10 each pass takes 2.5, so the fifth pass,
        // at t = 1, returns true.
        if (vida <= 1.0f)
            return true;
        vida = std::min(vida - kPaso * factor, plant.VidaPlanta_Plantada);
        agua = std::max(agua - kPaso * plant.VelConsumoAgua / 50.0f, 0.0f);
    }
    return false;
}

AvisoMaceta AvisoMacetas::aviso(std::size_t index) const {
    return index < avisos_.size() ? avisos_[index] : AvisoMaceta::Ninguno;
}

void AvisoMacetas::onFrame() {
    const ControlMacetas* row = Fila.get();
    if (row == nullptr)
        return;
    avisos_.assign(row->Macetas.size(), AvisoMaceta::Ninguno);
    cuentaPrev_ = 0;
    cuentaNext_ = 0;
    AvisoMaceta peorPrev = AvisoMaceta::Ninguno;
    AvisoMaceta peorNext = AvisoMaceta::Ninguno;
    // Must run before the loop: it sizes peligro_ to the row and fills it, and the loop indexes it
    // without a check.
    const bool nuevoPeligro = vigilarPeligro(*row);
    std::array<std::int32_t, 4> porAviso{};
    for (std::size_t i = 0; i < row->Macetas.size(); ++i) {
        const DateMacetas* pot = row->Macetas[i].get();
        // A pot not bought yet holds nothing of the player's.
        if (pot == nullptr || static_cast<std::int64_t>(i) >= row->NumMacetas)
            continue;
        const AvisoMaceta a = avisoDe(pot->livePlant());
        avisos_[i] = a;
        // A plant about to wither needs water before anything else, ripe or not.
        const AvisoMaceta desdeTienda = peligro_[i] != 0 ? std::max(a, AvisoMaceta::Sed) : a;
        // Counted before the skip below, so a pot in danger that asks for nothing yet still
        // reaches the garden badge as Sed, while the arrows leave it out.
        ++porAviso[static_cast<std::size_t>(desdeTienda)];
        if (a == AvisoMaceta::Ninguno)
            continue;
        const auto index = static_cast<std::int64_t>(i);
        if (index < row->Pos) {
            ++cuentaPrev_;
            peorPrev = std::max(peorPrev, a);
        } else if (index > row->Pos) {
            ++cuentaNext_;
            peorNext = std::max(peorNext, a);
        }
    }
    peorHuerto_ = AvisoMaceta::Ninguno;
    // Runs from least to most urgent, so the last need with a pot wins: three ripe pots and one
    // thirsty give Sed with a count of 1, not 4.
    for (const AvisoMaceta a : {AvisoMaceta::Lista, AvisoMaceta::Sed, AvisoMaceta::Marchita})
        if (porAviso[static_cast<std::size_t>(a)] > 0)
            peorHuerto_ = a;
    cuentaHuerto_ =
        peorHuerto_ == AvisoMaceta::Ninguno ? 0 : porAviso[static_cast<std::size_t>(peorHuerto_)];
    for (std::size_t i = 0; i < Iconos.size(); ++i) {
        SpriteRenderer* icon = Iconos[i].get();
        if (icon == nullptr)
            continue;
        const AvisoMaceta a = aviso(i);
        const SpriteRef& sprite = a == AvisoMaceta::Marchita ? IconoMarchita
                                  : a == AvisoMaceta::Sed    ? IconoSed
                                  : a == AvisoMaceta::Lista  ? IconoLista
                                                             : nullptr;
        // With no need, or no picture configured for it, the icon keeps its last sprite and only
        // its object is switched off.
        if (sprite != nullptr && icon->sprite() != sprite)
            icon->setSprite(sprite);
        icon->object().setActive(sprite != nullptr);
    }
    mostrar(Prev, cuentaPrev_, peorPrev);
    mostrar(Next, cuentaNext_, peorNext);
    mostrar(Huerto, cuentaHuerto_, peorHuerto_);
    // Comes after mostrar, so the badge is already active with its new count when its animator is
    // set off.
    if (nuevoPeligro)
        avisarPeligro();
}

bool AvisoMacetas::vigilarPeligro(const ControlMacetas& row) {
    const std::size_t n = row.Macetas.size();
    // resize keeps the flags of earlier frames, which avisado_ relies on to warn only once per
    // danger.
    peligro_.resize(n, 0);
    avisado_.resize(n, 0);
    const SceneObject* tienda = Tienda.get();
    const bool enTienda = tienda != nullptr && tienda->activeInHierarchy();
    bool nuevo = false;
    for (std::size_t i = 0; i < n; ++i) {
        const DateMacetas* pot = row.Macetas[i].get();
        const Planta* plant = pot != nullptr && static_cast<std::int64_t>(i) < row.NumMacetas
                                  ? pot->livePlant()
                                  : nullptr;
        peligro_[i] = plant != nullptr && marchitaPronto(*plant, HorizontePeligro) ? 1 : 0;
        // Outside the shop a danger stays unwarned, so one that began in the garden warns on the
        // first frame the shop is active. Several new dangers in one frame share a single warning.
        if (peligro_[i] == 0) {
            avisado_[i] = 0;
        } else if (enTienda && avisado_[i] == 0) {
            avisado_[i] = 1;
            nuevo = true;
        }
    }
    return nuevo;
}

void AvisoMacetas::avisarPeligro() {
    if (Animator* anim = RealceHuerto.get()) {
        anim->setBool(kRealce, false);
        anim->setBool(kRealce, true);
    }
    if (!SonidoPeligro)
        return;
    if (SceneObject* efecct = scene().findWithTag(tags::kEfecct))
        if (AudioSource* source = efecct->getComponent<AudioSource>()) {
            source->setClip(SonidoPeligro);
            source->play();
        }
}

void AvisoMacetas::mostrar(Insignia& insignia, std::int32_t cuenta, AvisoMaceta peor) {
    if (SceneObject* o = insignia.Objeto.get())
        o->setActive(cuenta > 0);
    // At 0 the badge is hidden, and its text, colour and symbol are left stale until a count
    // returns.
    if (cuenta <= 0)
        return;
    if (TextLabel* label = insignia.Cuenta.get())
        label->setText(text::formatInt(cuenta));
    if (Image* fondo = insignia.Fondo.get())
        fondo->setColour(peor == AvisoMaceta::Marchita ? ColorMarchita
                         : peor == AvisoMaceta::Sed    ? ColorSed
                                                       : ColorLista);
    if (Image* simbolo = insignia.Simbolo.get()) {
        const SpriteRef& icon = peor == AvisoMaceta::Marchita ? IconoMarchita
                                : peor == AvisoMaceta::Sed    ? IconoSed
                                                              : IconoLista;
        if (simbolo->sprite() != icon)
            simbolo->setSprite(icon);
    }
}

} // namespace greenrow
