// TextRenderer: font lookup, line breaking and the cache of rendered strings.
#include "platform/sdl/TextRenderer.hpp"

#include "engine/Services.hpp"
#include "platform/sdl/FontLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <strings.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace greenrow {

namespace {

#if !defined(__EMSCRIPTEN__)
// The installed file of `family` (bold or not), if fontconfig has that family itself
// rather than a substitute.
std::optional<std::string> matchFamily(const char* family, bool bold) {
    // fontconfig nearly always answers with the closest font it has, even for a family that isn't
    // installed. The answer is therefore checked by family name, and for bold by weight, before
    // its file is accepted.
    const FontLibrary& lib = FontLibrary::get();
    FcPattern* pattern = lib.PatternCreate();
    if (pattern == nullptr)
        return std::nullopt;
    lib.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    lib.PatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    lib.PatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitution passes must run before FontMatch: they apply the configured rules and fill
    // in the properties the pattern leaves open, which the matcher relies on.
    lib.ConfigSubstitute(nullptr, pattern, FcMatchPattern);
    lib.DefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = lib.FontMatch(nullptr, pattern, &result);
    lib.PatternDestroy(pattern);
    if (match == nullptr)
        return std::nullopt;
    bool sameFamily = false;
    FcChar8* name = nullptr;
    // A font may carry several family names, such as translated ones, so each index is tried until
    // the pattern has no more. The comparison ignores ASCII case.
    for (int i = 0; lib.PatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0)
            sameFamily = true;
    // Stays at regular when the match states no weight, so such a font is not taken for bold.
    int weight = FC_WEIGHT_REGULAR;
    lib.PatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcChar8* file = nullptr;
    std::optional<std::string> found;
    // The file string belongs to the match pattern, so it is copied before the pattern is
    // destroyed below.
    if (sameFamily && (!bold || weight >= FC_WEIGHT_DEMIBOLD) &&
        lib.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        found = std::string(reinterpret_cast<const char*>(file));
    lib.PatternDestroy(match);
    return found;
}
#endif

// Red lands in the top byte and alpha in the lowest, so each distinct colour gives a distinct
// number: {255, 0, 200, 255} becomes 0xFF00C8FF. The cache key can then hold a plain integer,
// which compares and hashes directly.
std::uint32_t pack(SDL_Color c) {
    return (static_cast<std::uint32_t>(c.r) << 24) | (static_cast<std::uint32_t>(c.g) << 16) |
           (static_cast<std::uint32_t>(c.b) << 8) | c.a;
}

} // namespace

// Mixes the text, pixel size, packed colour and bold flag one after another, so a change in one of
// them usually moves the bucket. A collision costs only time, as the map still compares whole
// keys.
std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(std::get<0>(k));
    h ^= std::hash<int>()(std::get<1>(k)) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<std::uint32_t>()(std::get<2>(k)) + 0x9e3779b9 + (h << 6) + (h >> 2);
    return h ^ (std::get<3>(k) ? 0x51ed27u : 0u);
}

#if defined(__EMSCRIPTEN__)

// The browser has no fontconfig and no fonts of the system's to read: the game's own comes in
// its data package.
std::optional<TextRenderer::FontFiles> TextRenderer::findFonts(std::string& error) {
    FontFiles files;
    files.family = "Comfortaa";
    files.regular = GREENROW_FONT_DIR "/Comfortaa-Regular.ttf";
    files.bold = GREENROW_FONT_DIR "/Comfortaa-Bold.ttf";
    // Opened only to learn whether the file is there and closed at once; the font itself is opened
    // later by font().
    if (SDL_RWops* probe = SDL_RWFromFile(files.regular.c_str(), "rb")) {
        SDL_RWclose(probe);
        return files;
    }
    error = "the game's font " + files.regular + " is missing from its data";
    return std::nullopt;
}

#else

// Families are tried in order of preference and the first with a regular file wins. `error` is
// written only when nothing is returned.
std::optional<TextRenderer::FontFiles> TextRenderer::findFonts(std::string& error) {
    static constexpr const char* kFamilies[] = {"Comfortaa", "Quicksand", "DejaVu Sans"};
#if defined(__SANITIZE_ADDRESS__)
    // fontconfig's configuration parser keeps a few bytes it never frees; that is the
    // library's, and must not fail the sanitizer runs.
    __lsan::ScopedDisabler fontconfigKeepsItsConfiguration;
#endif
    const FontLibrary& lib = FontLibrary::get();
    if (!lib.loaded()) {
        error = lib.error() + ", so no text can be drawn";
        return std::nullopt;
    }
    if (lib.FontconfigInit() == FcFalse) {
        error = "fontconfig could not start, so no font can be found";
        return std::nullopt;
    }
    for (const char* family : kFamilies) {
        if (auto regular = matchFamily(family, false)) {
            FontFiles files;
            files.family = family;
            files.regular = *regular;
            // A family without a real bold face uses its regular file for bold too, so bold text
            // still draws, just no heavier.
            files.bold = matchFamily(family, true).value_or(*regular);
            return files;
        }
    }
    error = "no font for the game's text: install fonts-comfortaa, fonts-quicksand or "
            "fonts-dejavu-core (looked for Comfortaa, Quicksand and DejaVu Sans through "
            "fontconfig)";
    return std::nullopt;
}

#endif

// Each early return leaves ready_ false. The object stays usable: render() then gives an empty
// result, measure() gives zeros and computeLayout() an untouched Block, so callers need no check
// of their own.
TextRenderer::TextRenderer(SDL_Renderer* renderer, Log* log) : renderer_(renderer), log_(log) {
    const FontLibrary& lib = FontLibrary::get();
    if (!lib.loaded()) {
        if (log_ != nullptr)
            log_->error(lib.error() + ", so no text can be drawn");
        return;
    }
    // TTF_Init counts its callers, so each renderer starts and stops it on its own.
    if (lib.Init() != 0) {
        if (log_ != nullptr)
            log_->error(std::string("SDL2_ttf could not start: ") + SDL_GetError());
        return;
    }
    // Kept apart from ready_, because the destructor must balance Init with Quit even when no font
    // is found afterwards.
    ttfStarted_ = true;
    std::string error;
    auto files = findFonts(error);
    if (!files) {
        if (log_ != nullptr)
            log_->error(error);
        return;
    }
    files_ = *files;
    // A trial opening, so a file that was found but cannot be read is reported once here. The
    // opened font stays in fonts_ for later use.
    if (font(24, false) == nullptr) {
        if (log_ != nullptr)
            log_->error("cannot open the font " + files_.regular + ": " + SDL_GetError());
        return;
    }
    ready_ = true;
}

// The textures hang on lru_ alone; cache_ merely points into it. Fonts must be closed before Quit
// shuts the library down, and the SDL renderer must still exist, since destroying it frees its
// textures as well.
TextRenderer::~TextRenderer() {
    for (auto& entry : lru_)
        SDL_DestroyTexture(entry.rendered.texture);
    for (auto& [key, f] : fonts_)
        FontLibrary::get().CloseFont(f);
    if (ttfStarted_)
        FontLibrary::get().Quit();
}

// The size is clamped before the lookup, so out-of-range requests share the entry at the limit.
// fonts_ owns the result, and a later call may close it when the cache is emptied, so use it at
// once and don't store it. A failed opening is not remembered and is tried again next time.
TTF_Font* TextRenderer::font(int pixels, bool bold) {
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    const auto key = std::make_pair(pixels, bold);
    if (auto found = fonts_.find(key); found != fonts_.end())
        return found->second;
    if (files_.regular.empty())
        return nullptr;
    if (fonts_.size() >= 32) {
        // Sizes come and go as the camera moves; the textures already made stay valid.
        for (auto& [k, f] : fonts_)
            FontLibrary::get().CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* opened =
        FontLibrary::get().OpenFont((bold ? files_.bold : files_.regular).c_str(), pixels);
    if (opened == nullptr)
        return nullptr;
    FontLibrary::get().SetFontHinting(opened, TTF_HINTING_LIGHT);
    fonts_[key] = opened;
    return opened;
}

// The texture returned belongs to the cache: callers must not destroy it, nor hold it for long, as
// a later render() may evict it. Failures give an empty result and are not cached.
TextRenderer::Rendered TextRenderer::render(std::string_view text, int pixels, SDL_Color colour,
                                            bool bold) {
    if (!ready_ || text.empty() || colour.a == 0)
        return {};
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    Key key{std::string(text), pixels, pack(colour), bold};
    if (auto found = cache_.find(key); found != cache_.end()) {
        // Moves the entry to the front as the most recently used. splice keeps list iterators
        // valid, so the one stored in cache_ needs no update.
        lru_.splice(lru_.begin(), lru_, found->second);
        return found->second->rendered;
    }
    TTF_Font* f = font(pixels, bold);
    if (f == nullptr)
        return {};
    // The key's own string is passed because it ends in a null character, which a string_view does
    // not promise.
    SDL_Surface* surface =
        FontLibrary::get().RenderUTF8_Blended(f, std::get<0>(key).c_str(), colour);
    if (surface == nullptr)
        return {};
    Rendered made;
    made.width = surface->w;
    made.height = surface->h;
    made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (made.texture == nullptr)
        return {};
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
    // Room is made only once the new texture exists, so a failed rendering evicts nothing. The map
    // entry goes before the list entry, because the key used for the erase lives in the list.
    while (cache_.size() >= kMaxTextures) {
        SDL_DestroyTexture(lru_.back().rendered.texture);
        cache_.erase(lru_.back().key);
        lru_.pop_back();
    }
    lru_.push_front(Entry{key, made});
    cache_.emplace(std::move(key), lru_.begin());
    return made;
}

// Empty text has no width but still the font's height, so a blank line takes up room. {0, 0} means
// there is no font.
glm::ivec2 TextRenderer::measure(std::string_view text, int pixels, bool bold) {
    TTF_Font* f = ready_ ? font(pixels, bold) : nullptr;
    if (f == nullptr)
        return {0, 0};
    int w = 0;
    int h = FontLibrary::get().FontHeight(f);
    if (!text.empty())
        FontLibrary::get().SizeUTF8(f, std::string(text).c_str(), &w, &h);
    return {w, h};
}

std::vector<TextRenderer::Line> TextRenderer::wrap(std::string_view text, int pixels,
                                                   float maxWidth, bool bold) {
    std::vector<Line> lines;
    std::size_t start = 0;
    // The comparison includes the end of the text, so empty text gives one empty line and "ab\n"
    // gives two, "ab" and "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view paragraph = text.substr(start, end - start);
        const int whole = measure(paragraph, pixels, bold).x;
        if (maxWidth <= 0.0f || static_cast<float>(whole) <= maxWidth) {
            lines.push_back({std::string(paragraph), whole});
        } else {
            // Greedy, between words; a word wider than the box keeps a line of its own.
            std::string current;
            int currentWidth = 0;
            std::size_t i = 0;
            while (i < paragraph.size()) {
                std::size_t space = paragraph.find(' ', i);
                if (space == std::string_view::npos)
                    space = paragraph.size();
                const std::string_view word = paragraph.substr(i, space - i);
                // The joined line is measured as a whole rather than by adding up words, so the
                // spaces and any kerning between them count.
                std::string candidate =
                    current.empty() ? std::string(word) : current + " " + std::string(word);
                const int w = measure(candidate, pixels, bold).x;
                if (!current.empty() && static_cast<float>(w) > maxWidth) {
                    lines.push_back({current, currentWidth});
                    current = std::string(word);
                    currentWidth = measure(current, pixels, bold).x;
                } else {
                    current = std::move(candidate);
                    currentWidth = w;
                }
                i = space + 1;
            }
            lines.push_back({current, currentWidth});
        }
        start = end + 1;
    }
    return lines;
}

// The box is floored both in the key and in the call, so widths of 200.2 and 200.7 share one
// result computed for 200.
TextRenderer::Block TextRenderer::layout(std::string_view text, int pixels, float maxWidth,
                                         float maxHeight, bool bold, float minScale) {
    auto key = std::make_tuple(std::string(text), pixels, static_cast<int>(std::floor(maxWidth)),
                               static_cast<int>(std::floor(maxHeight)), bold,
                               static_cast<int>(std::lround(minScale * 1000.0f)));
    if (auto found = layouts_.find(key); found != layouts_.end())
        return found->second;
    Block block =
        computeLayout(text, pixels, std::floor(maxWidth), std::floor(maxHeight), bold, minScale);
    // A line height of zero means no font could be used; that result is not stored, so a later
    // call tries again.
    if (block.lineHeight > 0) {
        if (layouts_.size() >= 512)
            layouts_.clear();
        layouts_.emplace(std::move(key), block);
    }
    return block;
}

TextRenderer::Block TextRenderer::labelLayout(std::string_view text, float fontSize, float scale,
                                              float boxWidth, float boxHeight, float textScale,
                                              float minPixels) {
    // The player's scale can only enlarge, up to double; a value that is not finite counts as 1.
    const float grown = std::clamp(std::isfinite(textScale) ? textScale : 1.0f, 1.0f, 2.0f);
    const int floor = std::isfinite(minPixels) ? std::clamp(static_cast<int>(std::ceil(minPixels)),
                                                            0, kMaxPixels)
                                               : 0;
    const int pixels =
        std::max({1, floor, static_cast<int>(std::lround(fontSize * scale * grown))});
    // The smallest step the fitting may reach: the authored share, and never under the floor.
    const float minScale = std::max(kLabelMinScale / grown,
                                    (static_cast<float>(floor) + 0.5f) / static_cast<float>(pixels));
    return layout(text, pixels, boxWidth, boxHeight, labelBold(fontSize), minScale);
}

// Floors the box as layout() does, so both judge by the same whole pixels. Unlike there, a box
// side of zero is not unlimited here.
bool TextRenderer::fits(const Block& block, float boxWidth, float boxHeight) {
    return static_cast<float>(block.width) <= std::floor(boxWidth) &&
           static_cast<float>(block.height()) <= std::floor(boxHeight);
}

TextRenderer::Block TextRenderer::computeLayout(std::string_view text, int pixels, float maxWidth,
                                                float maxHeight, bool bold, float minScale) {
    Block block;
    if (!ready_)
        return block;
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    // The size at which shrinking stops. The block is returned at this size even if it still
    // overflows, which fits() can tell.
    const int smallest =
        std::max(kMinPixels, static_cast<int>(std::floor(static_cast<float>(pixels) * minScale)));
    // Each round cuts about 8 percent, rounded down, so the size drops by at least one pixel until
    // it meets `smallest`: from 40 it goes 36, 33, 30, 27 and so on. Text is wrapped afresh each
    // time, as smaller letters break elsewhere.
    for (int px = pixels;; px = std::max(smallest, static_cast<int>(px * 0.92f))) {
        TTF_Font* f = font(px, bold);
        if (f == nullptr)
            return block;
        block.pixels = px;
        block.lineHeight = FontLibrary::get().FontLineSkip(f);
        block.lines = wrap(text, px, maxWidth, bold);
        block.width = 0;
        for (const auto& line : block.lines)
            block.width = std::max(block.width, line.width);
        const bool fitsWide = maxWidth <= 0.0f || static_cast<float>(block.width) <= maxWidth;
        const bool fitsHigh = maxHeight <= 0.0f || static_cast<float>(block.height()) <= maxHeight;
        if ((fitsWide && fitsHigh) || px == smallest)
            return block;
    }
}

} // namespace greenrow
