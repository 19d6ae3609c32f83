// PoliticasDePrivacidad: the window stays away once "accept_politicas" exists.
#include "ui/PoliticasDePrivacidad.hpp"

#include "engine/SaveStore.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "state/Keys.hpp"

namespace greenrow {

namespace {
constexpr std::int32_t kAceptado = 22;
}

void PoliticasDePrivacidad::onCreate() {
    if (Ventana && services().store->hasKey(keys::kAcceptPoliticas))
        Ventana->setActive(false);
}

void PoliticasDePrivacidad::Aceptar() {
    // onCreate tests only that this key exists, so the number stored has no bearing on whether the
    // window hides next time.
    services().store->setInt(keys::kAcceptPoliticas, kAceptado);
    if (Ventana)
        Ventana->setActive(false);
}

void PoliticasDePrivacidad::cerrar() {
    // Stores nothing, so a later onCreate still finds the policy unaccepted unless Aceptar ran.
    if (Ventana)
        Ventana->setActive(false);
}

} // namespace greenrow
