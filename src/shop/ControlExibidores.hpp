// ControlExibidores: a purchase point's link to the stand it serves; customers stand at the
// point and turn to face the stand.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class Exibidor;
class SceneObject;

class ControlExibidores : public Component {
public:
    Ref<Exibidor> PosExibidor;
    Ref<SceneObject> Pos; // the stand's object, set at creation

protected:
    void onCreate() override;
};

} // namespace greenrow
