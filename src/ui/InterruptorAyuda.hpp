// InterruptorAyuda: the switch on the settings' help toggle, so the toggle shows whether help
// mode is on: its picture follows "help" every frame.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Sprite.hpp"
#include "state/Keys.hpp"

namespace greenrow {

class Image;

class InterruptorAyuda : public Component {
public:
    Ref<Image> Imagen;   // configured: the switch
    SpriteRef Encendido; // configured: help mode on
    SpriteRef Apagado;   // configured: help mode off

protected:
    void onFrame() override;

private:
    StoreKey helpKey_{keys::kHelp};
};

} // namespace greenrow
