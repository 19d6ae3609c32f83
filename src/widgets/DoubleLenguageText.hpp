// DoubleLenguageText: a label with a Spanish and an English text; it shows the one of the
// stored language at creation and every frame, and keeps its text for any other value.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SaveStore.hpp"
#include "state/Keys.hpp"

#include <string>

namespace greenrow {

class TextLabel;

class DoubleLenguageText : public Component {
public:
    DoubleLenguageText() = default;
    DoubleLenguageText(std::string es, std::string en)
        : Español(std::move(es)), Ingles(std::move(en)) {}

    Ref<TextLabel> Texto;
    std::string Español;
    std::string Ingles;

    // New texts, shown at once rather than a frame later; before a language is chosen the
    // game speaks English.
    void setTexts(std::string es, std::string en);

protected:
    void onCreate() override;
    void onFrame() override { show(); }

private:
    void show();

    StoreKey idiomaKey_{keys::kIdioma};
};

} // namespace greenrow
