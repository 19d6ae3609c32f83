// AvisoSinSemilla: the plant button's muted look and its hint, from the entry's stock.
#include "garden/AvisoSinSemilla.hpp"

#include "engine/Animator.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "garden/MacetasControl.hpp"
#include "garden/TiendaSemillas.hpp"

namespace greenrow {

void AvisoSinSemilla::Pulsado() {
    const TiendaSemillas* entrada = Entrada.get();
    if (entrada == nullptr || entrada->Cantidad >= 1)
        return;
    // The last seed was planted by this very press: the pot holds its plant now.
    const MacetasControl* panel = entrada->Macetasss.get();
    if (panel != nullptr && panel->livePlant() != nullptr)
        return;
    if (SceneObject* pista = Pista.get())
        pista->setActive(true);
    if (Animator* anim = Anim.get()) {
        // Down and up again, so a second press pops it again.
        anim->setBool(kParam, false);
        anim->setBool(kParam, true);
    }
    restante_ = Duracion;
}

void AvisoSinSemilla::ocultar() {
    restante_ = -1.0f;
    if (Animator* anim = Anim.get())
        anim->setBool(kParam, false);
    if (SceneObject* pista = Pista.get())
        pista->setActive(false);
}

void AvisoSinSemilla::onFrame() {
    const TiendaSemillas* entrada = Entrada.get();
    const bool sinSemilla = entrada != nullptr && entrada->Cantidad < 1;
    if (Image* aspecto = Aspecto.get())
        aspecto->setColour(sinSemilla ? Apagado : Colour::white());
    if (restante_ < 0.0f)
        return;
    restante_ -= frameTime();
    // A bought seed answers the hint at once.
    if (restante_ < 0.0f || !sinSemilla)
        ocultar();
}

} // namespace greenrow
