// SpawnCompradores: the arrival timer and the making of a customer.
#include "shop/SpawnCompradores.hpp"

#include "engine/NumberText.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "shop/AccionCliente.hpp"
#include "shop/ControlExibidores.hpp"
#include "shop/Exibidor.hpp"
#include "shop/TextFama.hpp"
#include "state/Keys.hpp"

#include <algorithm>

namespace greenrow {

// Counts Tiempo down at a pace set by fame and, once it drops below zero, looks for an active
// purchase point whose stand is selling. The first one found leads to SpawnComprador, which raises
// the alert and creates a randomly picked figure. The interval restarts whether or not a customer
// came.
void SpawnCompradores::onCreate() {
    fama = scene().findOfKind<TextFama>();
    Tiempo = kIntervalo;
    Exibidores.clear();
    for (SceneObject* point : scene().findAllWithTag(tags::kPosicionCompra))
        Exibidores.emplace_back(point);
}

void SpawnCompradores::onFrame() {
    const float dt = frameTime();
    Freq = (fama ? fama->Fmafloat : 0.0f) / 50.0f;
    // At fame 50 Freq is 1 and time runs twice as fast, a check about every 30 seconds; at fame
    // 100 it is about every 20.
    Tiempo = Tiempo - dt - dt * Freq;
    if (Tiempo >= 0.0f)
        return;
    for (const Ref<SceneObject>& ref : Exibidores) {
        // A point that is not active now is not on a customer's route either.
        const SceneObject* point = ref.get();
        if (point == nullptr || !point->activeInHierarchy())
            continue;
        const ControlExibidores* link = point->getComponent<ControlExibidores>();
        const Exibidor* stand = link != nullptr ? link->PosExibidor.get() : nullptr;
        if (stand != nullptr && stand->Vendiendo) {
            SpawnComprador();
            // One selling stand is enough; more of them do not bring more customers per interval.
            break;
        }
    }
    // A fresh interval: the overshoot of this frame is not carried over.
    Tiempo = kIntervalo;
}

void SpawnCompradores::SpawnComprador() {
    if (AccionCliente* alerta = Cliente.get())
        alerta->ActivarAviso();
    if (!Compradores.empty()) {
        const auto last = static_cast<std::int64_t>(Compradores.size()) - 1;
        const float pick = services().random->range(0.0f, static_cast<float>(last));
        // With four figures pick lies between 0 and 3: up to 0.5 gives 0, and 2.6 gives 3. The
        // first and last figures thus cover half the span of the others.
        const std::int64_t index =
            std::clamp<std::int64_t>(text::roundHalfEven(static_cast<double>(pick)), 0, last);
        const Template& figure = *Compradores[static_cast<std::size_t>(index)];
        SceneObject* parent = PosInv.get();
        SceneObject& copy = parent != nullptr
                                ? figure.instantiateAt(scene(), parent->transform().position(),
                                                       parent->transform().rotation())
                                : figure.instantiateAt(scene(), glm::vec3(0.0f));
        if (parent != nullptr)
            copy.setParent(parent, true);
        llegadas_ = llegadas_ + 1;
        copy.setName("Comprador (" + text::formatInt(llegadas_) + ")");
    }
    // Restarts the interval for direct calls too, since this method is public.
    Tiempo = kIntervalo;
}

} // namespace greenrow
