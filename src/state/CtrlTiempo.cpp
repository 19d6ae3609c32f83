// CtrlTiempo: the clock label.
#include "state/CtrlTiempo.hpp"

#include "engine/NumberText.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/TextLabel.hpp"

namespace greenrow {

void CtrlTiempo::onCreate() {
    FechaText = object().getComponent<TextLabel>();
    FechaActual = services().clock->today();
}

void CtrlTiempo::onFrame() {
    if (!FechaText)
        return;
    // One reading for all three fields: separate readings could straddle a change of hour
    // and show 12:00:00 at 13:00:00.
    const CalendarTime ahora = services().clock->now();
    FechaText->setText(text::format00(ahora.hour()) + ":" + text::format00(ahora.minute()) + ":" +
                       text::format00(ahora.second()));
}

} // namespace greenrow
