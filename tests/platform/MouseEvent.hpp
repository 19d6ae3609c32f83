// MouseEvent: the SDL event of a left-button mouse step at a point in window points, as the
// platform tests send them.
#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

namespace greenrow {

inline SDL_Event mouseEvent(Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(at.y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
    }
    return e;
}

} // namespace greenrow
