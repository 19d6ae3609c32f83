// SdlScreenCapture: render, read back, save.
#include "platform/sdl/SdlScreenCapture.hpp"

#include "platform/sdl/ImageLibrary.hpp"

namespace greenrow {

bool SdlScreenCapture::capture(const std::string& path) {
    if (renderer_ == nullptr || path.empty())
        return false;
    // Presenting may leave the back buffer undefined, so the frame is drawn again first.
    if (drawFrame_)
        drawFrame_();
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return false;
    bool saved = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                      surface->pitch) == 0;
    if (saved) {
        // The frame is opaque; whatever alpha the target kept must not leak into the file.
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < w; ++x)
                row[x * 4 + 3] = 255;
        }
        const ImageLibrary& images = ImageLibrary::get();
        if (images.SavePNG == nullptr) {
            SDL_SetError("%s", images.error().c_str());
            saved = false;
        } else {
            saved = images.SavePNG(surface, path.c_str()) == 0;
        }
    }
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace greenrow
