// CtrlTiempo: shows the device's local time of day ("21:05:07") on the label of its object,
// the player's reference for the real-time growth of the plants.
#pragma once

#include "engine/CalendarTime.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace greenrow {

class TextLabel;

class CtrlTiempo : public Component {
public:
    CalendarTime FechaActual; // today's date (midnight) at creation
    CalendarTime UltimaFecha; // unused

protected:
    void onCreate() override;
    void onFrame() override;

private:
    Ref<TextLabel> FechaText;
};

} // namespace greenrow
