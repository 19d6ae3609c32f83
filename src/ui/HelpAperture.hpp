// HelpAperture: the interface's help toggle.
#pragma once

#include "engine/Component.hpp"

namespace greenrow {

class HelpAperture : public Component {
public:
    // Help mode on (stores "help") or off (deletes it).
    void aperturarHelp();
};

} // namespace greenrow
