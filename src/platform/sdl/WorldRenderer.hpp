// WorldRenderer: the world as the main camera sees it. Every active sprite is a quad in its
// object's plane (sprite width x height world units, centred, turned and scaled with the
// object), its corners projected on the CPU and drawn with SDL_RenderGeometry, back to
// front, tinted by its colour; "_EmisColor" adds a glow; a sprite whose object's animator
// plays a motion (watering, walking, buying) sways, bobs or hops about its base. A quad is
// a picture printed on both faces: seen from behind (turned to face the camera) it still
// reads as drawn, never mirrored. Text3D stands at its projected
// point facing the camera; particle effects are soft dots worked out from the effect's age
// alone, so drawing keeps no state and a paused game shows a still burst.
#pragma once

#include "platform/sdl/CameraView.hpp"

#include <SDL.h>
#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace greenrow {

class DrawList;
class ParticleEffect;
class Scene;
class Shapes;
class SpriteRenderer;
class SvgArt;
class Text3D;
class TextRenderer;

class WorldRenderer {
public:
    // Drawing is recorded into `list`; the renderer only makes textures.
    WorldRenderer(SDL_Renderer* renderer, DrawList& list, SvgArt& art, TextRenderer& text,
                  Shapes& shapes);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Fills the screen with the camera's background, then draws the world over it; with no
    // camera only the background is drawn.
    void draw(const Scene& scene, glm::vec2 screenPixels);
    // Things drawn by the last draw (sprites, texts and effects), for tests and tools.
    std::size_t drawnLastFrame() const { return drawn_; }

    // A sprite's quad in world space: bottom-left, bottom-right, top-right, top-left.
    static std::array<glm::vec3, 4> spriteCorners(const SpriteRenderer& sprite);
    // The quad as drawn: posed about its base while its object's animator plays a motion.
    static std::array<glm::vec3, 4> drawnCorners(const SpriteRenderer& sprite);
    // Whether a quad (as spriteCorners gives it) is seen from its back from `eye`, as a
    // sprite turned to face the camera is; the picture is then drawn flipped across so it
    // still reads as drawn. Garden sprites, facing away from the camera, are seen from the
    // front.
    static bool seenFromBehind(const std::array<glm::vec3, 4>& quad, glm::vec3 eye);

    // Where particle `index` of `effect` is and how it looks at the effect's current age;
    // empty when that particle is not alive then (or not drawn at all: reduced motion draws
    // a burst thinner and shorter).
    struct Particle {
        glm::vec3 position;
        float size = 0.0f; // world units
        SDL_Color colour{};
    };
    static std::optional<Particle> particle(const ParticleEffect& effect, int index);

private:
    void drawBackground(const std::optional<CameraView>& view, glm::vec2 screen);
    // A quad facing the screen squarely and larger than it, drawn as a copy of the part of
    // its art on the screen; false when it is not such a quad.
    bool drawAsCopy(const SpriteRenderer& sprite, const std::array<glm::vec3, 4>& v,
                    const CameraView& view, SDL_Color colour);
    void drawSprite(const SpriteRenderer& sprite, const CameraView& view);
    void drawText(const Text3D& text, const CameraView& view);
    void drawParticles(const ParticleEffect& effect, const CameraView& view);
    SDL_Texture* softDot();
    void glow(glm::vec2 centre, float radius, SDL_Color colour);

    SDL_Renderer* renderer_;
    DrawList* list_;
    SvgArt* art_;
    TextRenderer* text_;
    Shapes* shapes_;
    SDL_Texture* dot_ = nullptr;
    std::size_t drawn_ = 0;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Text3D*> texts_;
    std::vector<ParticleEffect*> effects_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace greenrow
