// IrURL: attaches itself to its own button once, when first active.
#include "ui/IrURL.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Button.hpp"
#include "ui/CloseBackButton.hpp"

namespace greenrow {

void IrURL::onCreate() {
    B = object().getComponent<Button>();
    if (!B)
        return;
    Ref<IrURL> self(this);
    B->onClick().addListener([self] {
        if (self)
            self->PressButton();
    });
}

void IrURL::PressButton() {
    services().browser->openUrl(URLAccess);
    // A link without its popup still opens.
    if (CBB)
        CBB->object().setActive(false);
}

} // namespace greenrow
