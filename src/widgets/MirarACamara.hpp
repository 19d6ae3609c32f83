// MirarACamara: keeps its object turned towards the camera (a customer's purchase bubble).
// Customers also use it as the marker of their bubble.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class SceneObject;

class MirarACamara : public Component {
public:
    Ref<SceneObject> Camara; // found at creation

protected:
    void onCreate() override;
    void onFrame() override;
};

} // namespace greenrow
