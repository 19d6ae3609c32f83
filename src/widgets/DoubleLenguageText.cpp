// DoubleLenguageText: the label follows "idioma".
#include "widgets/DoubleLenguageText.hpp"

#include "engine/SaveStore.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Keys.hpp"

namespace greenrow {

void DoubleLenguageText::onCreate() {
    Texto = object().getComponent<TextLabel>();
    show();
}

void DoubleLenguageText::setTexts(std::string es, std::string en) {
    Español = std::move(es);
    Ingles = std::move(en);
    // Also before the creation step has found the label.
    TextLabel* label = Texto ? Texto.get() : object().getComponent<TextLabel>();
    // Any value but "es" shows Ingles here, while show() leaves the label alone for an unknown
    // value, so the new English text stays until a language is stored.
    if (label != nullptr)
        label->setText(services().store->getString(idiomaKey_) == "es" ? Español : Ingles);
}

void DoubleLenguageText::show() {
    if (!Texto)
        return;
    const std::string& idioma = services().store->getString(idiomaKey_);
    const std::string* shown = idioma == "es" ? &Español : idioma == "en" ? &Ingles : nullptr;
    // This runs every frame, so the label is written only when its text differs, as after the
    // stored language changes.
    if (shown != nullptr && Texto->text() != *shown)
        Texto->setText(*shown);
}

} // namespace greenrow
