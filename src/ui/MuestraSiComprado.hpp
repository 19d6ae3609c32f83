// MuestraSiComprado: what a one-time purchase shows (the premium swatches) is shown again
// after a restart, and what it hides (the button that bought them) hidden again: at its
// creation the target follows the purchase's stored record.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <string>

namespace greenrow {

class SceneObject;

class MuestraSiComprado : public Component {
public:
    std::string SaveDate; // the one-time purchase's key: 1 once bought
    Ref<SceneObject> Objetivo;
    bool Mostrar = true; // once bought the target is shown, or hidden when false

protected:
    void onCreate() override;
};

} // namespace greenrow
