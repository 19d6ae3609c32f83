// ControlDePublicidad: marks the advertising object; it has no behaviour of its own.
#pragma once

#include "engine/Component.hpp"

namespace greenrow {

class ControlDePublicidad : public Component {};

} // namespace greenrow
