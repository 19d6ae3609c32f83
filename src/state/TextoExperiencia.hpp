// TextoExperiencia: the experience bar's numbers, "30 / 60": the experience held and what
// the current level needs exceeded; empty when there is nothing to exceed.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class Experiencia;
class TextLabel;

class TextoExperiencia : public Component {
public:
    Ref<Experiencia> Exp; // configured
    Ref<TextLabel> Texto; // configured

protected:
    void onFrame() override;
};

} // namespace greenrow
