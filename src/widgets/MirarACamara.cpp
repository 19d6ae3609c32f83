// MirarACamara: finds the camera once, then faces it every frame.
#include "widgets/MirarACamara.hpp"

#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"
#include "state/Keys.hpp"

namespace greenrow {

void MirarACamara::onCreate() {
    Camara = scene().findWithTag(tags::kMainCamera);
}

void MirarACamara::onFrame() {
    if (const SceneObject* camara = Camara.get())
        transform().lookAt(camara->transform().position());
}

} // namespace greenrow
