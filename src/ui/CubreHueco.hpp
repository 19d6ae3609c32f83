// CubreHueco: a band left by a control that is hidden in one place (the decoration list's
// pot places, in the shop) is taken by the rectangles below it, which grow up into it, and
// given back when the control shows again.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <vector>

namespace greenrow {

class SceneObject;
class UiRect;

class CubreHueco : public Component {
public:
    Ref<SceneObject> Objeto;        // configured: the control whose band is shared
    std::vector<Ref<UiRect>> Rects; // configured: grow up by Alto while Objeto is hidden
    float Alto = 0.0f;              // configured: reference pixels

protected:
    void onCreate() override;
    void onFrame() override;

private:
    std::vector<float> heights_; // each rectangle's own height, as built
    bool grown_ = false;
};

} // namespace greenrow
