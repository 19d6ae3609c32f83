// TextoExperiencia: the numbers beside the experience bar, from this frame's reading.
#include "state/TextoExperiencia.hpp"

#include "engine/NumberText.hpp"
#include "engine/Saturate.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Experiencia.hpp"

#include <cmath>

namespace greenrow {

void TextoExperiencia::onFrame() {
    TextLabel* label = Texto.get();
    const Experiencia* exp = Exp.get();
    if (label == nullptr || exp == nullptr)
        return;
    if (!(exp->NextLevelExp > 0.0f)) {
        label->setText("");
        return;
    }
    // Whole points held, rounded down: the bar never claims more than there is.
    label->setText(text::formatInt(floorToInt32(exp->Exp)) + " / " +
                   text::formatInt(floorToInt32(exp->NextLevelExp)));
}

} // namespace greenrow
