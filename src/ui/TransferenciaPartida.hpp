// TransferenciaPartida: the settings' "Export save" and "Import save". Each press asks the
// game's SaveTransfer and says what happened on the settings panel, in the player's language;
// after an import the new scene opens the panel to say it.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "ui/SaveTransfer.hpp"

namespace greenrow {

class DoubleLenguageText;
class SceneObject;

class TransferenciaPartida : public Component {
public:
    // Borrowed from the game; none: the session has no save to carry.
    SaveTransfer* Transferencia = nullptr;
    Ref<DoubleLenguageText> Aviso;
    Ref<SceneObject> Panel;

    void Exportar();
    void Importar();

protected:
    void onCreate() override;

private:
    void say(const TransferOutcome& outcome);
};

} // namespace greenrow
