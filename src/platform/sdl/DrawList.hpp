// DrawList: one frame's drawing recorded as commands (clear, geometry, texture copies, filled
// rectangles, clip and target changes) instead of sent to SDL at once. The window compares
// a frame's list with the last one it showed and draws and presents only when they differ,
// so a still screen costs the building of its list and nothing more. Played back, a list
// makes the same SDL calls in the same order as drawing directly would have.
#pragma once

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace greenrow {

class DrawList {
public:
    static constexpr SDL_Color kWhite{255, 255, 255, 255};

    // A number that tells textures apart by what they show (their text or art name), so a
    // texture freed and made again at the same address with other pixels still compares
    // as different.
    static std::uint64_t tagOf(std::string_view content, std::uint64_t salt = 0);
    // The tag of a line of text rendered at `pixels` in `colour`.
    static std::uint64_t textTag(std::string_view line, int pixels, bool bold, SDL_Color colour);

    void clear();
    // With a renderer, every command is also sent to it as it is recorded (a frame too big
    // to keep its textures alive until played back); null records only.
    void setImmediate(SDL_Renderer* renderer) { immediate_ = renderer; }

    void fill(SDL_Color colour);
    void geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                  const int* indices, int indexCount, SDL_BlendMode blend = SDL_BLENDMODE_BLEND,
                  std::uint64_t tag = 0);
    // `src` null copies the whole texture; `mod` is its colour and alpha modulation.
    // `borrowed`: the texture belongs to the art or text cache, which may let it go.
    void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
              SDL_Color mod = kWhite, SDL_BlendMode blend = SDL_BLENDMODE_BLEND,
              std::uint64_t tag = 0, bool borrowed = true);
    void fillRect(const SDL_FRect& rect, SDL_Color colour, SDL_BlendMode blend);
    // Null clips nothing.
    void clip(const SDL_Rect* rect);
    // Null draws to the screen again.
    void target(SDL_Texture* texture);

    // Sends every command to `renderer` in order; textures are left at their usual state
    // (no modulation, blended). With `area`, only that part of the screen is drawn again
    // (the rest of the screen must still hold the last frame).
    void replay(SDL_Renderer* renderer, const SDL_Rect* area = nullptr) const;

    // How this list differs from `other`: not at all when both have the same commands,
    // textures, colours and clips, and every vertex and rectangle within `tolerance`
    // pixels (0: exactly the same). Otherwise `area` is the part of the screen that differs
    // when the change can be told that closely (the same commands, some of them drawing
    // elsewhere or otherwise), and `whole` when it cannot.
    struct Difference {
        bool same = true;
        bool whole = false;
        SDL_Rect area{0, 0, 0, 0};
    };
    Difference compare(const DrawList& other, float tolerance = 0.0f) const;
    bool sameAs(const DrawList& other, float tolerance = 0.0f) const {
        return compare(other, tolerance).same;
    }
    // Whether the list draws into a texture anywhere (a part of the screen cannot then be
    // drawn on its own).
    bool drawsToTextures() const { return targets_ > 0; }

    std::size_t commands() const { return commands_.size(); }
    // Commands that draw a borrowed texture: a bound on the cache entries the frame touched.
    std::size_t textureUses() const { return textureUses_; }
    bool empty() const { return commands_.empty(); }

private:
    enum class Kind : std::uint8_t { Fill, Geometry, Copy, FillRect, Clip, Target };
    struct Command {
        Kind kind = Kind::Fill;
        bool hasRect = false; // Copy: a source rectangle; Clip: a clip at all
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color colour{255, 255, 255, 255};
        SDL_Texture* texture = nullptr;
        std::uint64_t tag = 0;
        SDL_FRect dst{};
        SDL_Rect rect{};
        SDL_FRect bounds{}; // the screen it draws on, clip aside
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    void push(const Command& command, bool borrowed);
    void send(SDL_Renderer* renderer, const Command& command) const;
    // Sends `command` while `clip` (null: none) is the renderer's clip.
    void sendClipped(SDL_Renderer* renderer, const Command& command, const SDL_Rect* clip) const;
    // Whether `c` paints every pixel of `area` solidly under `clip` (null: none).
    static bool covers(const Command& c, const SDL_Rect* clip, const SDL_Rect& area);
    static bool draws(const Command& c);
    // The last command painting the whole of `area` on the screen; what the screen gets
    // before it is painted over.
    std::size_t firstShown(const SDL_Rect& area) const;
    bool sameCommand(const Command& a, const DrawList& other, const Command& b,
                     float tolerance) const;

    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::size_t textureUses_ = 0;
    std::size_t targets_ = 0;
    SDL_Renderer* immediate_ = nullptr;
};

} // namespace greenrow
