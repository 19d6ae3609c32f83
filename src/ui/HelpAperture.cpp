// HelpAperture: help mode is the presence of "help".
#include "ui/HelpAperture.hpp"

#include "engine/SaveStore.hpp"
#include "engine/Services.hpp"
#include "state/Keys.hpp"

namespace greenrow {

void HelpAperture::aperturarHelp() {
    SaveStore& store = *services().store;
    if (store.hasKey(keys::kHelp))
        store.deleteKey(keys::kHelp);
    else
        store.setInt(keys::kHelp, 0);
}

} // namespace greenrow
