// DoubleLenguageText: the label follows "idioma".
#include "ui/DoubleLenguageText.hpp"

#include "engine/SaveStore.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Keys.hpp"

namespace greenrow {

// Finds the label on its own object once, then sets the text matching the stored language; without
// a label nothing is written.
void DoubleLenguageText::onCreate() {
    Texto = object().getComponent<TextLabel>();
    show();
}

void DoubleLenguageText::show() {
    if (!Texto)
        return;
    const std::string idioma = services().store->getString(keys::kIdioma);
    // Any value but "es" or "en" leaves the label's text as it was.
    if (idioma == "es")
        Texto->setText(Español);
    else if (idioma == "en")
        Texto->setText(Ingles);
}

} // namespace greenrow
