// PantallaAnuncio: follows the simulated service; with another service (or none) it stays
// hidden, as a real network draws its own videos.
#include "ads/PantallaAnuncio.hpp"

#include "ads/SimulatedAdService.hpp"
#include "engine/NumberText.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/TextLabel.hpp"

namespace greenrow {

namespace {
SimulatedAdService* simulated(const Services& s) {
    return dynamic_cast<SimulatedAdService*>(s.ads);
}
} // namespace

void PantallaAnuncio::onFrame() {
    const SimulatedAdService* service = simulated(services());
    const bool showing = service != nullptr && service->showing();
    if (Panel)
        Panel->setActive(showing);
    if (showing && Cuenta)
        Cuenta->setText(text::formatInt(service->secondsLeft()));
}

void PantallaAnuncio::Saltar() {
    if (SimulatedAdService* service = simulated(services()))
        service->skip();
}

} // namespace greenrow
