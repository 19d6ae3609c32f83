// RasterCache: entries found, checked, and written in the background.
#include "platform/sdl/RasterCache.hpp"

#include "engine/Services.hpp"

#include <SDL_image.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace greenrow {

namespace {

// Raised whenever the way rasters are made changes, so old entries are no longer read.
constexpr std::string_view kFormat = "r1";

std::uint64_t contentHash(std::string_view bytes) {
    // 64-bit FNV-1a: quick, and plenty to tell the game's pictures apart.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

} // namespace

RasterCache::RasterCache(std::filesystem::path folder, Log* log)
    : folder_(std::move(folder)), log_(log) {}

RasterCache::~RasterCache() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable())
        writer_.join();
    for (auto& [path, surface] : queue_)
        SDL_FreeSurface(surface);
}

std::filesystem::path RasterCache::userFolder() {
    if (const char* own = std::getenv("GREENROW_CACHE"); own != nullptr && *own != '\0')
        return own;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg == '/')
        return std::filesystem::path(xdg) / "greenrow";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
        return std::filesystem::path(home) / ".cache" / "greenrow";
    return {};
}

std::filesystem::path RasterCache::entryPath(std::string_view svg, int width, int height) const {
    char name[96];
    std::snprintf(name, sizeof name, "%.*s-%016llx-%dx%d.png", static_cast<int>(kFormat.size()),
                  kFormat.data(), static_cast<unsigned long long>(contentHash(svg)), width, height);
    return folder_ / "art" / name;
}

SDL_Surface* RasterCache::load(std::string_view svg, int width, int height) {
    if (!enabled())
        return nullptr;
    const std::filesystem::path path = entryPath(svg, width, height);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr)
        return nullptr;
    SDL_Surface* surface = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (surface == nullptr)
        return nullptr; // damaged or cut short: rasterised and written again
    // The rasteriser may round a side by a pixel; anything else is not this raster.
    if (std::abs(surface->w - width) > 1 || std::abs(surface->h - height) > 1) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

void RasterCache::store(std::string_view svg, int width, int height, const SDL_Surface* surface) {
    if (!enabled() || surface == nullptr)
        return;
    reportFailure();
    SDL_Surface* copy = SDL_DuplicateSurface(const_cast<SDL_Surface*>(surface));
    if (copy == nullptr)
        return;
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(entryPath(svg, width, height), copy);
        if (!writer_.joinable())
            writer_ = std::thread([this] { writeLoop(); });
    }
    wake_.notify_one();
}

void RasterCache::flush() {
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return queue_.empty() && !writing_; });
    }
    reportFailure();
}

void RasterCache::writeLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;
        auto [path, surface] = queue_.front();
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        write(path, surface);
        SDL_FreeSurface(surface);
        lock.lock();
        writing_ = false;
        if (queue_.empty())
            done_.notify_all();
    }
}

void RasterCache::write(const std::filesystem::path& path, SDL_Surface* surface) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Written aside and renamed into place, so no reader ever sees half a file.
    const std::filesystem::path partial =
        path.string() + ".part" + std::to_string(static_cast<long>(::getpid()));
    bool ok = !ec && IMG_SavePNG(surface, partial.c_str()) == 0;
    if (ok) {
        std::filesystem::rename(partial, path, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(partial, ec);
        std::lock_guard lock(mutex_);
        failed_ = true;
    }
}

void RasterCache::reportFailure() {
    bool failed = false;
    {
        std::lock_guard lock(mutex_);
        failed = failed_ && !warned_;
        warned_ = warned_ || failed_;
    }
    // Logged on the caller's thread, where the log lives.
    if (failed && log_ != nullptr)
        log_->warning("cannot keep rasterised art in " + folder_.string() +
                      "; it is rasterised again at each start");
}

} // namespace greenrow
