// VentanaHelp: shows a title and an explanation; closing ends help mode.
#include "ui/VentanaHelp.hpp"

#include "engine/SaveStore.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Keys.hpp"

namespace greenrow {

// Tagging happens here because help buttons look this object up by its tag.
void VentanaHelp::onCreate() {
    services().store->deleteKey(keys::kHelp);
    object().setTag(std::string(tags::kHelp));
}

// Each reference is checked on its own, so a window without one label still shows the other text.
void VentanaHelp::MostrarData(const std::string& titleinfo, const std::string& Info) {
    if (title)
        title->setText(titleinfo);
    if (Information)
        Information->setText(Info);
    if (windownsInfo)
        windownsInfo->setActive(true);
}

// The key goes even when no panel is set, so help mode ends regardless.
void VentanaHelp::closehelp() {
    services().store->deleteKey(keys::kHelp);
    if (windownsInfo)
        windownsInfo->setActive(false);
}

} // namespace greenrow
