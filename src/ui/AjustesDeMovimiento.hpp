// AjustesDeMovimiento: the settings' reduced motion. Stored as "movimientoReducido" (1 keeps
// still what only decorates, 0 moves everything); until the player chooses, the system's
// wish holds (the scene's Motion, which the platform tells), and the switch shows whichever
// is in force. Applied to Motion every frame, so a choice, an imported save or a change of
// the system's wish shows at once, on either scene.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Sprite.hpp"
#include "state/Keys.hpp"

namespace greenrow {

class Image;

class AjustesDeMovimiento : public Component {
public:
    Ref<Image> Imagen;   // the switch; none where the scene has no settings (the title)
    SpriteRef Encendido; // motion reduced
    SpriteRef Apagado;   // full motion

    // The player's choice: the other of what is in force now.
    void CambiarMovimiento();

protected:
    void onCreate() override { apply(); }
    void onFrame() override { apply(); }

private:
    void apply();

    StoreKey key_{keys::kMovimientoReducido};
};

} // namespace greenrow
