// TamanoTexto: the player's text size, 100, 125 or 150 % ("tamano_texto", absent is 100).
// Applied to the scene at every start and at once when the settings' button steps it; the
// platform draws every interface text that much larger and lets list entries grow with it.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <cstdint>

namespace greenrow {

class DoubleLenguageText;
class SaveStore;

class TamanoTexto : public Component {
public:
    // The button's caption, which says the size; none where the scene has no button.
    Ref<DoubleLenguageText> Texto;

    // The stored size in percent, a shipped one whatever the store holds.
    static std::int32_t Porcentaje(const SaveStore& store);
    // The next size, 150 going back to 100.
    void Cambiar();

protected:
    void onCreate() override;

private:
    void apply();
};

} // namespace greenrow
