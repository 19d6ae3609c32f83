// SvgArt: reading, rasterising and caching the vector art.
#include "platform/sdl/SvgArt.hpp"

#include "engine/Services.hpp"
#include "platform/sdl/ImageLibrary.hpp"
#include "platform/sdl/RasterCache.hpp"
#include "platform/sdl/Shapes.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace greenrow {

namespace {

constexpr float kStep = 1.25f;

// Art names are plain names, maybe in sub-folders; nothing may climb out of the art folder.
bool safeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos)
        return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..")
            return false;
    return true;
}

SDL_Texture* toTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (surface == nullptr)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

// The value of attribute `name` in the tag text `tag` (between "<svg" and ">").
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1])) != 0;
        std::size_t i = at + name.size();
        at = i;
        if (!starts)
            continue;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])) != 0)
            ++i;
        if (i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])) != 0)
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            return std::nullopt;
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos)
            return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// A leading number of `text`, and what follows it.
std::optional<std::pair<double, std::string_view>> leadingNumber(std::string_view text) {
    while (!text.empty() &&
           (std::isspace(static_cast<unsigned char>(text.front())) != 0 || text.front() == ','))
        text.remove_prefix(1);
    const std::string copy(text.substr(0, 64));
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str() || !std::isfinite(value))
        return std::nullopt;
    return std::make_pair(value, text.substr(static_cast<std::size_t>(end - copy.c_str())));
}

// A length in pixels at 96 per inch, as the rasteriser reads it; empty for what it reads
// some other way (a percentage, a font-relative unit) or not at all.
std::optional<double> pixelLength(std::string_view text) {
    const auto number = leadingNumber(text);
    if (!number)
        return std::nullopt;
    std::string_view unit = number->second;
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back())) != 0)
        unit.remove_suffix(1);
    struct Unit {
        std::string_view name;
        double pixels;
    };
    static constexpr std::array<Unit, 7> kUnits{{{"", 1.0},
                                                 {"px", 1.0},
                                                 {"pt", 96.0 / 72.0},
                                                 {"pc", 96.0 / 6.0},
                                                 {"mm", 96.0 / 25.4},
                                                 {"cm", 96.0 / 2.54},
                                                 {"in", 96.0}}};
    for (const Unit& u : kUnits)
        if (unit == u.name)
            return number->first * u.pixels;
    return std::nullopt;
}

} // namespace

std::optional<glm::ivec2> SvgArt::declaredSize(std::string_view svg) {
    const std::size_t open = svg.find("<svg");
    // A second svg element would size the picture again.
    if (open == std::string_view::npos || svg.find("<svg", open + 4) != std::string_view::npos)
        return std::nullopt;
    const std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos)
        return std::nullopt;
    const std::string_view tag = svg.substr(open + 4, close - open - 4);
    // The root's width and height; where one is missing, the view box's.
    std::optional<double> width;
    std::optional<double> height;
    if (const auto w = attribute(tag, "width"); w && !w->empty()) {
        width = pixelLength(*w);
        if (!width)
            return std::nullopt;
    }
    if (const auto h = attribute(tag, "height"); h && !h->empty()) {
        height = pixelLength(*h);
        if (!height)
            return std::nullopt;
    }
    if (!width || !height) {
        const auto box = attribute(tag, "viewBox");
        if (!box)
            return std::nullopt;
        std::string_view rest = *box;
        std::array<double, 4> v{};
        for (double& value : v) {
            const auto number = leadingNumber(rest);
            if (!number)
                return std::nullopt;
            value = number->first;
            rest = number->second;
        }
        if (!width)
            width = v[2];
        if (!height)
            height = v[3];
    }
    if (!(*width > 0.0) || !(*height > 0.0) || *width > 1e6 || *height > 1e6)
        return std::nullopt;
    // The rasteriser's own size of the picture: each side rounded up to whole pixels.
    return glm::ivec2{static_cast<int>(std::ceil(static_cast<float>(*width))),
                      static_cast<int>(std::ceil(static_cast<float>(*height)))};
}

SvgArt::SvgArt(SDL_Renderer* renderer, std::filesystem::path artDirectory, Log* log,
               RasterCache* rasters)
    : renderer_(renderer), directory_(std::move(artDirectory)), log_(log), cache_(rasters) {}

SvgArt::~SvgArt() {
    for (auto& [name, held] : textures_)
        for (const Cached& cached : held)
            SDL_DestroyTexture(cached.texture);
    if (placeholder_ != nullptr)
        SDL_DestroyTexture(placeholder_);
}

int SvgArt::sizeStep(float pixels) {
    if (!std::isfinite(pixels) || pixels <= 1.0f)
        return 0;
    // A hair of tolerance, so a request of exactly a step stays on it.
    return static_cast<int>(std::ceil(std::log(pixels) / std::log(kStep) - 1e-4f));
}

float SvgArt::stepPixels(int step) {
    return std::pow(kStep, static_cast<float>(step));
}

SvgArt::Source& SvgArt::source(const std::string& name) {
    auto found = sources_.find(name);
    if (found != sources_.end())
        return found->second;
    Source& src = sources_[name];
    const std::filesystem::path path = directory_ / (name + ".svg");
    std::string problem;
    if (!safeName(name)) {
        problem = "not an art name";
    } else if (std::ifstream file{path, std::ios::binary}) {
        src.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (const auto size = declaredSize(src.bytes)) {
            src.natural = *size;
            src.ok = true;
        } else {
            // No size in its root element: rasterised once at its own size to learn it.
            SDL_RWops* rw =
                SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
            const ImageLibrary& images = ImageLibrary::get();
            SDL_Surface* probe =
                rw != nullptr && images.LoadSVG_RW != nullptr ? images.LoadSVG_RW(rw) : nullptr;
            if (rw != nullptr)
                SDL_RWclose(rw);
            if (probe != nullptr && probe->w > 0 && probe->h > 0) {
                src.natural = {probe->w, probe->h};
                src.ok = true;
            } else {
                problem = std::string("unreadable: ") +
                          (images.LoadSVG_RW == nullptr ? images.error() : SDL_GetError());
            }
            if (probe != nullptr)
                SDL_FreeSurface(probe);
        }
    } else {
        problem = "missing";
    }
    if (!src.ok) {
        missing_.insert(name);
        if (log_ != nullptr)
            log_->warning("art " + path.string() + " " + problem + "; drawing a placeholder");
    }
    return src;
}

SDL_Surface* SvgArt::rasteriseSurface(const Source& src, int width, int height) {
    const ImageLibrary& images = ImageLibrary::get();
    if (images.Load_RW == nullptr) {
        SDL_SetError("%s", images.error().c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
    if (rw == nullptr)
        return nullptr;
#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
    SDL_Surface* surface = images.LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
#else
    // Older SDL2_image rasterises at the file's own size only: scale that surface.
    SDL_Surface* natural = images.Load_RW(rw, 1);
    SDL_Surface* surface = nullptr;
    if (natural != nullptr) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface != nullptr)
            SDL_BlitScaled(natural, nullptr, surface, nullptr);
        SDL_FreeSurface(natural);
    }
#endif
    return surface;
}

SDL_Texture* SvgArt::rasterise(const Source& src, int width, int height) {
    SDL_Surface* surface = cache_ != nullptr ? cache_->load(src.bytes, width, height) : nullptr;
    const bool kept = surface != nullptr;
    if (kept) {
        ++readFromCache_;
    } else {
        surface = rasteriseSurface(src, width, height);
        if (surface == nullptr)
            return nullptr;
        ++rasterised_;
    }
    // Squared up before it is kept too: the kept raster reads back as it is drawn.
    const bool solid = squareUp(surface);
    SDL_Texture* texture = toTexture(renderer_, surface);
    if (texture != nullptr && solid)
        opaque_.insert(texture);
    if (cache_ == nullptr)
        SDL_FreeSurface(surface);
    else if (kept)
        cache_->discard(surface);
    else
        cache_->store(src.bytes, width, height, surface);
    return texture;
}

bool SvgArt::squareUp(SDL_Surface* surface) {
    if (surface == nullptr || surface->format->BytesPerPixel != 4)
        return false;
    const Uint32 amask = surface->format->Amask;
    if (amask == 0)
        return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    const int w = surface->w;
    const int h = surface->h;
    auto row = [&](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                         static_cast<std::ptrdiff_t>(y) * surface->pitch);
    };
    // Tiny pictures have no border to speak of: every pixel must be solid.
    const int inset = w >= 3 && h >= 3 ? 1 : 0;
    bool solid = true;
    for (int y = inset; solid && y < h - inset; ++y) {
        // A row at a time, with no early way out of it: the compiler makes this wide.
        const Uint32* p = row(y);
        Uint32 all = ~0u;
        for (int x = inset; x < w - inset; ++x)
            all &= p[x];
        solid = (all & amask) == amask;
    }
    // The rim: more than half covered, its colour is the picture's own; less, and the
    // picture really ends short of its rectangle.
    const Uint32 half = (amask >> surface->format->Ashift) / 2u;
    auto onRim = [&](auto&& each) {
        for (int x = 0; x < w; ++x) {
            each(row(0)[x]);
            if (h > 1)
                each(row(h - 1)[x]);
        }
        for (int y = 1; y + 1 < h; ++y) {
            each(row(y)[0]);
            if (w > 1)
                each(row(y)[w - 1]);
        }
    };
    if (solid && inset == 1)
        onRim([&](Uint32& p) { solid = solid && ((p & amask) >> surface->format->Ashift) > half; });
    if (solid && inset == 1)
        onRim([&](Uint32& p) { p |= amask; });
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return solid;
}

SDL_Texture* SvgArt::placeholder() {
    if (placeholder_ != nullptr)
        return placeholder_;
    // Magenta and white checks with a dark rim: nobody mistakes it for real art.
    constexpr int kSize = 32;
    placeholder_ = makePixelTexture(renderer_, kSize, [](int x, int y) {
        const bool rim = x < 2 || y < 2 || x >= kSize - 2 || y >= kSize - 2;
        const bool check = ((x / 8) + (y / 8)) % 2 == 0;
        return rim     ? SDL_Color{40, 0, 40, 255}
               : check ? SDL_Color{255, 0, 200, 255}
                       : SDL_Color{255, 255, 255, 255};
    });
    if (placeholder_ != nullptr)
        SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    return placeholder_;
}

float SvgArt::aspect(const std::string& name) {
    const Source& src = source(name);
    return src.ok ? static_cast<float>(src.natural.x) / static_cast<float>(src.natural.y) : 1.0f;
}

bool SvgArt::available(const std::string& name) {
    return source(name).ok;
}

SDL_Texture* SvgArt::texture(const std::string& name, float widthPixels, float heightPixels) {
    const Source& src = source(name);
    if (!src.ok)
        return placeholder();
    // The scale that fits the art in the box, capped at kMaxSide.
    const float nw = static_cast<float>(src.natural.x);
    const float nh = static_cast<float>(src.natural.y);
    const float longest = std::max(nw, nh);
    float fit = std::max(std::isfinite(widthPixels) ? widthPixels / nw : 0.0f,
                         std::isfinite(heightPixels) ? heightPixels / nh : 0.0f);
    fit = std::clamp(fit, 1.0f / longest, static_cast<float>(kMaxSide) / longest);
    // A hair of tolerance, so a request of exactly a whole pixel stays on it.
    const int need = std::clamp(static_cast<int>(std::ceil(fit * longest - 1e-3f)), 1, kMaxSide);
    ++uses_;
    std::vector<Cached>& held = textures_[name];
    // The smallest raster at least as sharp as asked and less than a step larger.
    Cached* best = nullptr;
    bool smallerHeld = false;
    for (Cached& c : held) {
        smallerHeld = smallerHeld || c.side < need;
        if (c.side >= need && static_cast<float>(c.side) < static_cast<float>(need) * kStep &&
            (best == nullptr || c.side < best->side))
            best = &c;
    }
    if (best != nullptr) {
        best->lastUse = uses_;
        best->lastFrame = frame_;
        return best->texture;
    }
    // Drawn at its size; art that grows past what it had gets a step of room, so it is not
    // rasterised again for every pixel it grows.
    const int side = smallerHeld
                         ? std::clamp(static_cast<int>(std::ceil(
                                          stepPixels(sizeStep(static_cast<float>(need))) - 1e-3f)),
                                      need, kMaxSide)
                         : need;
    const float k = static_cast<float>(side) / longest;
    const int w = std::max(1, static_cast<int>(std::ceil(nw * k - 1e-3f)));
    const int h = std::max(1, static_cast<int>(std::ceil(nh * k - 1e-3f)));
    SDL_Texture* made = rasterise(src, w, h);
    if (made == nullptr) {
        if (held.empty())
            textures_.erase(name);
        if (missing_.insert(name).second && log_ != nullptr)
            log_->warning("art " + name + " could not be rasterised: " + SDL_GetError());
        return placeholder();
    }
    evict();
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(made, nullptr, nullptr, &tw, &th);
    textures_[name].push_back(
        Cached{made, side, uses_, static_cast<std::size_t>(tw) * static_cast<std::size_t>(th) * 4u,
               frame_});
    ++count_;
    return made;
}

void SvgArt::beginFrame() {
    ++frame_;
    // Only between frames, as a recorded frame's textures must live until it is played back;
    // and only now and then.
    if (frame_ % 60 != 0)
        return;
    // Only what the raster cache can give back quickly: rasterising a background again
    // would stall the frame that needs it.
    if (cache_ == nullptr || !cache_->keeping())
        return;
    bool released = false;
    for (auto it = textures_.begin(); it != textures_.end();) {
        std::vector<Cached>& held = it->second;
        for (std::size_t i = 0; i < held.size();) {
            if (held[i].bytes >= kLargeBytes && held[i].lastFrame + kUnusedFrames < frame_) {
                opaque_.erase(held[i].texture);
                SDL_DestroyTexture(held[i].texture);
                held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
                --count_;
                released = true;
            } else {
                ++i;
            }
        }
        it = held.empty() ? textures_.erase(it) : std::next(it);
    }
#ifdef __GLIBC__
    // The pages of a freed raster go back to the system rather than wait in the allocator.
    if (released)
        malloc_trim(0);
#else
    static_cast<void>(released);
#endif
}

void SvgArt::evict() {
    while (count_ >= kMaxTextures) {
        std::vector<Cached>* from = nullptr;
        std::size_t index = 0;
        for (auto& [name, held] : textures_)
            for (std::size_t i = 0; i < held.size(); ++i)
                if (from == nullptr || held[i].lastUse < (*from)[index].lastUse) {
                    from = &held;
                    index = i;
                }
        if (from == nullptr)
            return;
        opaque_.erase((*from)[index].texture);
        SDL_DestroyTexture((*from)[index].texture);
        from->erase(from->begin() + static_cast<std::ptrdiff_t>(index));
        --count_;
    }
}

} // namespace greenrow
