// SelectIdioma: the language selector. Its dropdown's index is the language (0 Spanish,
// 1 English), stored under "idioma" every frame; at creation it shows the stored language.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class Dropdown;

class SelectIdioma : public Component {
public:
    Ref<Dropdown> selector;

protected:
    void onCreate() override;
    void onFrame() override;
};

} // namespace greenrow
