// Comprador: the customer's creation and frame steps and its purchase. A route point that is
// gone or carries no stand is one where nothing is for sale; a customer with no route or no
// exit never indexes what is not there.
#include "shop/Comprador.hpp"

#include "engine/Animator.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/Transform.hpp"
#include "engine/ui/TouchSelectable.hpp"
#include "shop/ControlExibidores.hpp"
#include "shop/Exibidor.hpp"
#include "state/Keys.hpp"
#include "widgets/MirarACamara.hpp"

namespace greenrow {

namespace {

constexpr std::int32_t kRendido = 100; // PuntAct once the customer gave up
constexpr std::int32_t kIdMax = 9999999;

} // namespace

SceneObject* Comprador::pointAt(std::int32_t i) const {
    if (i < 0 || i >= routeLength())
        return nullptr;
    return Exibidores[static_cast<std::size_t>(i)].get();
}

Exibidor* Comprador::standAt(std::int32_t i) const {
    const SceneObject* point = pointAt(i);
    const ControlExibidores* link =
        point != nullptr ? point->getComponent<ControlExibidores>() : nullptr;
    return link != nullptr ? link->PosExibidor.get() : nullptr;
}

void Comprador::release(std::int32_t i) const {
    if (Exibidor* stand = standAt(i))
        stand->IdComprador = -1;
}

void Comprador::reserveIfFree(std::int32_t i) const {
    if (Exibidor* stand = standAt(i))
        if (stand->IdComprador <= 0)
            stand->IdComprador = ID;
}

void Comprador::rollWish() {
    // A wish once set is never cleared by a roll.
    if (services().random->range(0, Probabilidad) == 0)
        ComprarObj = true;
}

void Comprador::showDialogo(bool shown) const {
    if (SceneObject* d = DialogoDeCompra.get())
        d->setActive(shown);
}

void Comprador::setAnim(const char* parameter, bool value) const {
    if (Animator* a = anim.get())
        a->setBool(parameter, value);
}

void Comprador::onCreate() {
    Scene& s = scene();
    SceneObject* efecct = s.findWithTag(tags::kEfecct);
    Repro = efecct != nullptr ? efecct->getComponent<AudioSource>() : nullptr;
    seg = 0;
    // Inactive children too: the bubble starts hidden.
    const MirarACamara* bubble = object().findInChildren<MirarACamara>(true);
    DialogoDeCompra = bubble != nullptr ? &bubble->object() : nullptr;
    ID = services().random->range(1, kIdMax);

    Exibidores.clear();
    for (SceneObject* point : s.findAllWithTag(tags::kPosicionCompra))
        Exibidores.emplace_back(point);
    if (!Exibidores.empty())
        Exibidores.push_back(Exibidores.front());

    anim = object().findInChildren<Animator>(true);
    Salida = s.findWithTag(tags::kSalida);
    if (!Salida) {
        // No way out: a customer that could never leave is not let in.
        object().destroy();
        return;
    }

    Comprando = true;
    ComprarObj = false;
    rollWish();
    PuntAct = 1;
    Tiempo = kTiempoParada;
    // With no route there is no point 1; the first frame sends the customer out.
    if (Exibidor* stand = standAt(1))
        if (stand->IdComprador < 0)
            stand->IdComprador = ID;
}

void Comprador::leave() {
    Tiempo = Tiempo - frameTime();
    if (Tiempo >= 0.0f)
        return;
    const SceneObject* salida = Salida.get();
    if (salida == nullptr) {
        object().destroy();
        return;
    }
    setAnim("Caminando", true);
    // Moves first, then turns.
    transform().moveForward(frameTime() * Vel);
    transform().lookAt(salida->transform().position());
    if (Transform::distance(transform().position(), salida->transform().position()) < kLlegada)
        object().destroy();
}

void Comprador::onFrame() {
    const std::int32_t length = routeLength();

    if (PuntAct > length - 1) {
        Tiempo = 0.0f;
        Comprando = false;
    }
    if (!ComprarObj || !Comprando)
        showDialogo(false);
    if (seg >= 2) {
        ComprarObj = false;
        Comprando = false;
        if (PuntAct < length)
            release(PuntAct);
        PuntAct = kRendido;
    }
    if (!Comprando || PuntAct >= length) {
        leave();
        return;
    }

    // Shopping.
    if (Tiempo < 0.0f) {
        release(PuntAct);
        Tiempo = kTiempoParada;
        PuntAct = PuntAct + 1;
        rollWish();
        if (PuntAct >= length)
            return; // out of route: the next frame leaves
        reserveIfFree(PuntAct);
    }
    const Exibidor* here = standAt(PuntAct);
    if (here == nullptr || !here->Vendiendo) {
        release(PuntAct);
        Tiempo = kTiempoParada;
        PuntAct = PuntAct + 1;
        if (PuntAct >= length)
            return;
    }
    if (Exibidor* stand = standAt(PuntAct)) {
        if (stand->IdComprador <= 0)
            stand->IdComprador = ID;
        if (stand->IdComprador > 0 && stand->IdComprador != ID) {
            // Someone else waits here; this stand keeps their reservation.
            Tiempo = kTiempoParada;
            PuntAct = PuntAct + 1;
            if (PuntAct >= length)
                return;
            reserveIfFree(PuntAct);
        }
    }
    if (const SceneObject* point = pointAt(PuntAct)) {
        const glm::vec3 target = point->transform().position();
        if (Transform::distance(transform().position(), target) > kLlegada) {
            setAnim("Caminando", true);
            transform().moveForward(frameTime() * Vel);
            transform().lookAt(target);
            showDialogo(false);
        }
        if (Transform::distance(transform().position(), target) < kLlegada) {
            Tiempo = Tiempo - frameTime();
            const ControlExibidores* link = point->getComponent<ControlExibidores>();
            if (const SceneObject* standObj = link != nullptr ? link->Pos.get() : nullptr)
                transform().lookAt(standObj->transform().position());
            setAnim("Caminando", false);
        }
    }

    // The offer.
    if (Tiempo < kTiempoOferta && ComprarObj) {
        showDialogo(true);
        if (!repro) {
            if (AudioSource* source = Repro.get(); source != nullptr && !ImpresionSound.empty()) {
                const std::int32_t k =
                    services().random->range(0, static_cast<std::int32_t>(ImpresionSound.size()));
                source->setClip(ImpresionSound[static_cast<std::size_t>(k)]);
                source->play();
            }
            repro = true;
        }
        Tiempo = TiempoEspera;
        seg = seg + 1;
    }
}

Exibidor* Comprador::ExibidorOfrecido() const {
    const SceneObject* d = DialogoDeCompra.get();
    if (d == nullptr || !d->activeSelf() || !Comprando || !ComprarObj)
        return nullptr;
    return standAt(PuntAct);
}

void Comprador::Comprar() {
    // Only while shopping at a route point: the bubble stays tappable until the frame after
    // the customer gives up, and by then there is no stand to buy from.
    if (!Comprando || PuntAct < 0 || PuntAct >= routeLength())
        return;
    Tiempo = kTiempoCompra;
    if (AudioSource* source = Repro.get()) {
        source->setClip(SoundBuyItem);
        source->play();
    }
    release(PuntAct);
    if (Exibidor* stand = standAt(PuntAct))
        stand->VenderPlanta();
    Comprando = false;
    setAnim("comprar", true);
    release(PuntAct);
    if (const SceneObject* d = DialogoDeCompra.get())
        if (TouchSelectable* touch = d->findInChildren<TouchSelectable>(true))
            touch->setEnabled(false);
}

} // namespace greenrow
