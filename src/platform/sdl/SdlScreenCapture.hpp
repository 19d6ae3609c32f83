// SdlScreenCapture: the engine's ScreenCapture for a window or the headless renderer: the
// current frame, drawn afresh, saved as a PNG.
#pragma once

#include "engine/Services.hpp"

#include <SDL.h>
#include <functional>
#include <string>

namespace greenrow {

class SdlScreenCapture : public ScreenCapture {
public:
    // `drawFrame` draws what the screen shows now, without presenting it; without one the
    // capture reads whatever was last drawn and not yet presented.
    explicit SdlScreenCapture(SDL_Renderer* renderer, std::function<void()> drawFrame = {})
        : renderer_(renderer), drawFrame_(std::move(drawFrame)) {}

    void setDrawFrame(std::function<void()> drawFrame) { drawFrame_ = std::move(drawFrame); }
    // For a capture made before the window's renderer exists.
    void setRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

    // False when there is no renderer, or the pixels cannot be read or the file written.
    bool capture(const std::string& path) override;

private:
    SDL_Renderer* renderer_;
    std::function<void()> drawFrame_;
};

} // namespace greenrow
