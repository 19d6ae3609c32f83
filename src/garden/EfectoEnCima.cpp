// EfectoEnCima: removes the empty holder after its burst.
#include "garden/EfectoEnCima.hpp"

#include "engine/SceneObject.hpp"

namespace greenrow {

void EfectoEnCima::onFrame() {
    if (!Efecto)
        object().destroy();
}

} // namespace greenrow
