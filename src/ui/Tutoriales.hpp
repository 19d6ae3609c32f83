// Tutoriales: marks the tutorial's pages; it has no behaviour of its own.
#pragma once

#include "engine/Component.hpp"

namespace greenrow {

class Tutoriales : public Component {};

} // namespace greenrow
