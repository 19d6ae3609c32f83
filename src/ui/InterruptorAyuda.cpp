// InterruptorAyuda: the switch's picture from this frame's help mode.
#include "ui/InterruptorAyuda.hpp"

#include "engine/Services.hpp"
#include "engine/ui/Image.hpp"

namespace greenrow {

void InterruptorAyuda::onFrame() {
    if (Image* image = Imagen.get())
        image->setSprite(services().store->hasKey(helpKey_) ? Encendido : Apagado);
}

} // namespace greenrow
