// BloqueoDeFila: marks a modal window (decorations, colours, a purchase to confirm): while
// an object carrying it is active, the row of pots stays put, so the window keeps acting on
// the pot it was opened for.
#pragma once

#include "engine/Component.hpp"

namespace greenrow {

class BloqueoDeFila : public Component {};

} // namespace greenrow
