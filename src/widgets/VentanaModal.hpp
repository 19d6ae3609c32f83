// VentanaModal: marks a modal window (a veil over the screen and a box on it). While one is
// open the game's own promotion waits, so it never covers what the player is reading.
#pragma once

#include "engine/Component.hpp"

namespace greenrow {

class VentanaModal : public Component {};

} // namespace greenrow
