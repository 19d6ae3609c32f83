// VentanaModal: marks a modal window (a veil over the screen and a box on it). While one is
// open the game's own promotion waits, so it never covers what the player is reading.
#pragma once

#include "engine/Component.hpp"
#include "engine/Scene.hpp"

#include <cstdint>

namespace greenrow {

class VentanaModal : public Component {};

// Whether a modal window other than `except` is open, looked for again only when the scene's
// structure changed (a window opens or closes only by such a change).
class ModalesAbiertos {
public:
    bool open(const Scene& scene, const SceneObject* except = nullptr) {
        if (scene.structureVersion() != lookedAt_) {
            open_ = false;
            for (const VentanaModal* window : scene.findAllOfKind<VentanaModal>())
                if (&window->object() != except)
                    open_ = true;
            lookedAt_ = scene.structureVersion();
        }
        return open_;
    }

private:
    bool open_ = false;
    std::uint64_t lookedAt_ = 0;
};

} // namespace greenrow
