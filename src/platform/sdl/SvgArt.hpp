// SvgArt: the game's vector art (data/art/<name>.svg) rasterised by SDL2_image at the pixel
// size the screen draws it at and cached as textures. A raster serves sizes up to a step of
// 1.25x below it, and art that grows past its raster gets a step of room, so a sprite that
// grows or a camera that moves re-rasterises now and then, not every frame.
// A missing or broken file draws a loud placeholder, logged once, and never stops the game.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace greenrow {

class Log;
class RasterCache;

class SvgArt {
public:
    // Textures kept at most; the least recently used go first beyond it.
    static constexpr std::size_t kMaxTextures = 256;
    // The longest side rasterised, whatever the screen asks.
    static constexpr int kMaxSide = 4096;

    // `rasters`: rasters kept between runs (none when null); it outlives this.
    SvgArt(SDL_Renderer* renderer, std::filesystem::path artDirectory, Log* log,
           RasterCache* rasters = nullptr);
    ~SvgArt();
    SvgArt(const SvgArt&) = delete;
    SvgArt& operator=(const SvgArt&) = delete;

    // A texture of the art fitting a box of `widthPixels` x `heightPixels` (at least that
    // sharp); the placeholder when the art cannot be had. Null only when no texture can be
    // made at all. Valid until the next call.
    SDL_Texture* texture(const std::string& name, float widthPixels, float heightPixels);
    // The art's own proportions (width / height); 1 when it cannot be read.
    float aspect(const std::string& name);
    // Whether the named art exists and reads as an image.
    bool available(const std::string& name);
    // Whether `texture` (one this gave out) covers every pixel of its rectangle, so it can
    // be copied without blending.
    bool opaque(const SDL_Texture* texture) const { return opaque_.count(texture) != 0; }
    // Makes a picture that fills its rectangle wholly opaque: its outermost pixels, partly
    // covered only because the raster was rounded up to whole pixels, become solid. Returns
    // whether the surface is opaque (then or already); false leaves it untouched.
    static bool squareUp(SDL_Surface* surface);

    // Between frames: a large raster (a place's background) not drawn for a while is let go,
    // to be read back from the raster cache when it is needed again (kept when there is no
    // cache that can give it back).
    void beginFrame();
    static constexpr std::size_t kLargeBytes = std::size_t{1} << 20;
    static constexpr std::uint64_t kUnusedFrames = 120;

    // The size step a request of `pixels` is rounded up to (a power of 1.25).
    static int sizeStep(float pixels);
    static float stepPixels(int step);
    // The picture's size in pixels as its root element declares it (width and height, else
    // its view box), read without rasterising; empty when it declares none that can be read.
    static std::optional<glm::ivec2> declaredSize(std::string_view svg);

    std::size_t cachedTextures() const { return count_; }
    // Rasters made from the pictures and rasters read back from the cache folder, so far.
    int rasterised() const { return rasterised_; }
    int readFromCache() const { return readFromCache_; }
    // The names that fell back to the placeholder.
    const std::set<std::string>& missing() const { return missing_; }

private:
    struct Source {
        std::string bytes;
        glm::ivec2 natural{0, 0};
        bool ok = false;
    };
    struct Cached {
        SDL_Texture* texture = nullptr;
        int side = 0; // its longest side in pixels
        std::uint64_t lastUse = 0;
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
    };

    Source& source(const std::string& name);
    SDL_Texture* rasterise(const Source& source, int width, int height);
    SDL_Surface* rasteriseSurface(const Source& source, int width, int height);
    SDL_Texture* placeholder();
    void evict();

    SDL_Renderer* renderer_;
    std::filesystem::path directory_;
    Log* log_;
    std::map<std::string, Source> sources_;
    std::map<std::string, std::vector<Cached>> textures_;
    std::size_t count_ = 0;
    std::set<std::string> missing_;
    std::unordered_set<const SDL_Texture*> opaque_;
    SDL_Texture* placeholder_ = nullptr;
    std::uint64_t uses_ = 0;
    std::uint64_t frame_ = 0;
    RasterCache* cache_;
    int rasterised_ = 0;
    int readFromCache_ = 0;
};

} // namespace greenrow
