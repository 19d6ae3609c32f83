// SelectIdioma: dropdown index <-> stored language.
#include "ui/SelectIdioma.hpp"

#include "engine/SaveStore.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Dropdown.hpp"
#include "state/Keys.hpp"

namespace greenrow {

void SelectIdioma::onCreate() {
    SaveStore& store = *services().store;
    if (!selector || !store.hasKey(keys::kIdioma))
        return; // a fresh installation keeps the dropdown's configured language
    const std::string idioma = store.getString(keys::kIdioma);
    if (idioma == "es")
        selector->setValue(0);
    else if (idioma == "en")
        selector->setValue(1);
}

void SelectIdioma::onFrame() {
    if (!selector)
        return;
    // Written every frame; writing the value already held is no change for the store.
    if (selector->value() == 0)
        services().store->setString(keys::kIdioma, "es");
    else if (selector->value() == 1)
        services().store->setString(keys::kIdioma, "en");
}

} // namespace greenrow
