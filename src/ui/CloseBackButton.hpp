// CloseBackButton: a popup that closes on the back key (Escape or the phone's back button),
// and, unless told otherwise, hides itself when first active.
#pragma once

#include "engine/Component.hpp"

namespace greenrow {

class CloseBackButton : public Component {
public:
    // Set false on a popup that starts inactive and is meant to show when activated.
    bool CloseAutomatic = true;

protected:
    void onCreate() override;
    void onFrame() override;
};

} // namespace greenrow
