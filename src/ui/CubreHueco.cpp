// CubreHueco: the rectangles' heights follow whether the control is shown.
#include "ui/CubreHueco.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/UiRect.hpp"

namespace greenrow {

void CubreHueco::onCreate() {
    heights_.clear();
    for (const Ref<UiRect>& r : Rects)
        heights_.push_back(r ? r->size.y : 0.0f);
    grown_ = false;
    onFrame();
}

void CubreHueco::onFrame() {
    const SceneObject* control = Objeto.get();
    // A control gone for good leaves its band for good.
    const bool grow = control == nullptr || !control->activeSelf();
    if (grow == grown_)
        return;
    grown_ = grow;
    for (std::size_t i = 0; i < Rects.size() && i < heights_.size(); ++i)
        if (UiRect* r = Rects[i].get())
            r->size.y = heights_[i] + (grow ? Alto : 0.0f);
}

} // namespace greenrow
