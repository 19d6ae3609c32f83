// HelpButton: language taken once, window found by its tag, indicator follows "help".
#include "ui/HelpButton.hpp"

#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/Services.hpp"
#include "state/Keys.hpp"
#include "ui/VentanaHelp.hpp"

namespace greenrow {

void HelpButton::onCreate() {
    SaveStore& store = *services().store;
    if (store.hasKey(keys::kIdioma)) {
        const std::string idioma = store.getString(keys::kIdioma);
        if (idioma == "es") {
            HelpInformation = HelpEspañol;
            title = titleEsp;
        } else if (idioma == "en") {
            HelpInformation = HelpIngles;
            title = TitleIngles;
        }
    }
    findVentana();
}

void HelpButton::findVentana() {
    if (SceneObject* window = scene().findWithTag(tags::kHelp))
        Ventana = window->getComponent<VentanaHelp>();
}

void HelpButton::onFrame() {
    // The window tags itself at its own creation, which may come after this button's.
    // Looked for again only once the scene changed: until then it would find nothing again.
    if (!Ventana && scene().structureVersion() != searchedAt_) {
        findVentana();
        searchedAt_ = scene().structureVersion();
    }
    if (Actived)
        Actived->setActive(services().store->hasKey(helpKey_));
}

void HelpButton::MostrarDatos() {
    // Pressed before the window was found: nothing to open yet.
    if (Ventana)
        Ventana->MostrarData(title, HelpInformation);
}

} // namespace greenrow
