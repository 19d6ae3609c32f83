// ControlExibidores: the purchase point takes its stand's object at creation.
#include "shop/ControlExibidores.hpp"

#include "engine/SceneObject.hpp"
#include "shop/Exibidor.hpp"

namespace greenrow {

void ControlExibidores::onCreate() {
    if (Exibidor* stand = PosExibidor.get())
        Pos = stand->object();
    else
        Pos = nullptr;
}

} // namespace greenrow
