// BarraDeLista: a scroll list's indicator, a thin thumb along its edge that shows how much
// of the list is in view and where; hidden while everything fits.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class ScrollList;
class SceneObject;
class UiRect;

class BarraDeLista : public Component {
public:
    Ref<ScrollList> Lista; // configured: the list it follows
    Ref<UiRect> Pulgar;    // configured: the thumb, a child of this object's rectangle

protected:
    void onFrame() override;
};

} // namespace greenrow
