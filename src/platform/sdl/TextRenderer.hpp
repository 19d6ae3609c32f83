// TextRenderer: text drawn with SDL2_ttf in the game's rounded font, found through
// fontconfig (Comfortaa, then Quicksand, then DejaVu Sans). Strings are rendered at the
// real pixel size, so they stay crisp on a 2400x1080 phone, and kept as textures keyed by
// (text, size, colour, weight) in a small least-recently-used cache.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <glm/glm.hpp>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace greenrow {

class Log;

class TextRenderer {
public:
    static constexpr std::size_t kMaxTextures = 384;
    static constexpr int kMinPixels = 4;
    static constexpr int kMaxPixels = 400;
    // How far a label may shrink to fit its box before it clips.
    static constexpr float kLabelMinScale = 0.6f;

    struct FontFiles {
        std::string regular;
        std::string bold; // the regular file when the family has no bold
        std::string family;
    };
    // The first of the game's font families installed; empty (with `error` set) when none.
    static std::optional<FontFiles> findFonts(std::string& error);

    struct Line {
        std::string text;
        int width = 0;
    };
    // Text laid out in a box: its lines, the pixel size that fits, and the line height.
    struct Block {
        std::vector<Line> lines;
        int pixels = 0;
        int lineHeight = 0;
        int width = 0;
        int height() const { return lineHeight * static_cast<int>(lines.size()); }
    };
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextRenderer(SDL_Renderer* renderer, Log* log);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when no font could be found or opened: nothing is drawn, the reason is logged.
    bool ready() const { return ready_; }
    const std::string& fontFamily() const { return files_.family; }

    // One line of text as a texture (valid until the next call); empty when it cannot be.
    Rendered render(std::string_view text, int pixels, SDL_Color colour, bool bold = false);
    // The width and height of one line at `pixels`.
    glm::ivec2 measure(std::string_view text, int pixels, bool bold = false);
    // Breaks `text` at its newlines and, to fit `maxWidth`, between words; when the lines
    // do not fit `maxHeight` the size shrinks, down to `minScale` of `pixels`. A box of 0
    // is unbounded that way.
    Block layout(std::string_view text, int pixels, float maxWidth, float maxHeight,
                 bool bold = false, float minScale = 0.6f);

    // An interface label's text in its box, as it is drawn: `fontSize` reference pixels at
    // `scale`, made larger by the player's `textScale`, bold from 20 up, shrunk a step at a
    // time until it fits the box. It shrinks no further than the authored size would, so a
    // text that fits at 100 % fits at any larger text size. Nor below `minPixels` (the
    // layout's floor on a small screen): a text authored smaller is drawn at it, and one
    // that cannot fit its box there wraps or runs over rather than shrink out of sight.
    static bool labelBold(float fontSize) { return fontSize >= 20.0f; }
    Block labelLayout(std::string_view text, float fontSize, float scale, float boxWidth,
                      float boxHeight, float textScale = 1.0f, float minPixels = 0.0f);
    // Whether a laid out block lies inside a box of that size.
    static bool fits(const Block& block, float boxWidth, float boxHeight);

    std::size_t cachedTextures() const { return cache_.size(); }

private:
    using Key = std::tuple<std::string, int, std::uint32_t, bool>;
    struct Entry {
        Key key;
        Rendered rendered;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    TTF_Font* font(int pixels, bool bold);
    Block computeLayout(std::string_view text, int pixels, float maxWidth, float maxHeight,
                        bool bold, float minScale);
    std::vector<Line> wrap(std::string_view text, int pixels, float maxWidth, bool bold);

    SDL_Renderer* renderer_;
    Log* log_;
    FontFiles files_;
    bool ready_ = false;
    bool ttfStarted_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::list<Entry> lru_; // most recent first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> cache_;
    // Labels are laid out every frame; measuring their words each time would be wasted.
    std::map<std::tuple<std::string, int, int, int, bool, int>, Block> layouts_;
};

} // namespace greenrow
