// EfectoEnCima: the holder of a pot effect whose burst starts at the pot's plant rather than
// at the holder's fixed height: the burst hangs under it, offset to the plant's top, and
// the holder goes once the burst has ended.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class SceneObject;

class EfectoEnCima : public Component {
public:
    Ref<SceneObject> Efecto; // configured: the burst, a child that removes itself when done

protected:
    void onFrame() override;
};

} // namespace greenrow
