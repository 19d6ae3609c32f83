// BarraDeLista: the thumb's span is the list's view over its whole content.
#include "ui/BarraDeLista.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/ScrollList.hpp"
#include "engine/ui/UiRect.hpp"

#include <algorithm>
#include <cmath>

namespace greenrow {

void BarraDeLista::onFrame() {
    const ScrollList* list = Lista.get();
    UiRect* thumb = Pulgar.get();
    if (list == nullptr || thumb == nullptr)
        return;
    const float view = list->viewHeight;
    const float overflow = list->overflow;
    // Half a reference pixel to spare is nothing to scroll.
    const bool scrolls =
        std::isfinite(view) && std::isfinite(overflow) && view > 0.0f && overflow > 0.5f;
    thumb->object().setActive(scrolls);
    if (!scrolls)
        return;
    const float content = view + overflow;
    const float from = std::clamp(list->scroll, 0.0f, overflow) / content; // from the top
    const float to = from + view / content;
    thumb->anchorMin.y = 1.0f - to;
    thumb->anchorMax.y = 1.0f - from;
}

} // namespace greenrow
