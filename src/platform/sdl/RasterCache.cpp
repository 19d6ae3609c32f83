// RasterCache: entries found, checked, and written in the background.
#include "platform/sdl/RasterCache.hpp"

#include "engine/Services.hpp"
#include "platform/sdl/RasterFile.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace greenrow {

namespace {

// Raised whenever the way rasters are made or kept changes, so old entries are no longer
// read; the entries of the one before are removed.
constexpr std::string_view kFormat = "r2";
constexpr std::string_view kExtension = ".raster";
constexpr std::string_view kOldFormat = "r1-";
constexpr std::string_view kOldExtension = ".png";
// Far past any entry the game writes: such a file is not even read.
constexpr std::uintmax_t kMaxEntryBytes = std::uintmax_t{1} << 30;
// An entry no start has read for this long (a window size not used since, a picture
// changed) is removed, so the folder does not grow for good.
constexpr std::chrono::hours kUnusedFor{24 * 60};

std::uint64_t contentHash(std::string_view bytes) {
    // 64-bit FNV-1a: quick, and plenty to tell the game's pictures apart.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

bool isEntryName(const std::string& name) {
    return name.size() > kFormat.size() + 1 + kExtension.size() && name.starts_with(kFormat) &&
           name[kFormat.size()] == '-' && name.ends_with(kExtension) &&
           name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

// The entry at `path` decoded straight into a new surface; null, saying nothing, when there
// is none or it is damaged.
SDL_Surface* readEntry(const std::filesystem::path& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size == 0 || size > kMaxEntryBytes)
        return nullptr;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return nullptr;
    RasterFile file;
    if (!file.open(bytes))
        return nullptr;
    const Uint32 format = file.layout();
    if (SDL_ISPIXELFORMAT_FOURCC(format) || SDL_BYTESPERPIXEL(format) != 4)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(file.width()), static_cast<int>(file.height()), 32, format);
    if (surface == nullptr)
        return nullptr;
    if (SDL_MUSTLOCK(surface) ||
        !file.decode(surface->pixels, static_cast<std::size_t>(surface->pitch))) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // Read: kept for as long again.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    return surface;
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
    if (prefetcher_.joinable())
        prefetcher_.join();
    for (auto& [entry, surface] : decoded_)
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
    std::snprintf(name, sizeof name, "%.*s-%016llx-%dx%d%.*s", static_cast<int>(kFormat.size()),
                  kFormat.data(), static_cast<unsigned long long>(contentHash(svg)), width, height,
                  static_cast<int>(kExtension.size()), kExtension.data());
    return folder_ / "art" / name;
}

SDL_Surface* RasterCache::load(std::string_view svg, int width, int height) {
    if (!enabled())
        return nullptr;
    const std::filesystem::path path = entryPath(svg, width, height);
    const std::string entry = path.filename().string();
    note(entry);
    bool listed = false;
    SDL_Surface* surface = takePrefetched(entry, listed);
    if (surface != nullptr) {
        ++prefetched_;
    } else if (!listed) {
        surface = readEntry(path);
    }
    if (surface == nullptr)
        return nullptr; // damaged or cut short: rasterised and written again
    // The rasteriser may round a side by a pixel; anything else is not this raster.
    if (std::abs(surface->w - width) > 1 || std::abs(surface->h - height) > 1) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

void RasterCache::store(std::string_view svg, int width, int height, SDL_Surface* surface) {
    if (surface == nullptr)
        return;
    if (!enabled()) {
        SDL_FreeSurface(surface);
        return;
    }
    reportFailure();
    queue(entryPath(svg, width, height), surface);
}

void RasterCache::discard(SDL_Surface* surface) {
    if (surface == nullptr)
        return;
    if (!enabled()) {
        SDL_FreeSurface(surface);
        return;
    }
    queue({}, surface);
}

void RasterCache::queue(std::filesystem::path path, SDL_Surface* surface) {
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(std::move(path), surface);
        if (!writer_.joinable())
            writer_ = std::thread([this] { writeLoop(); });
    }
    wake_.notify_one();
}

bool RasterCache::keeping() {
    std::lock_guard lock(mutex_);
    return enabled() && !failed_;
}

void RasterCache::flush() {
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return queue_.empty() && !writing_; });
    }
    reportFailure();
}

void RasterCache::note(const std::string& entry) {
    if (!remembered_ && std::find(touched_.begin(), touched_.end(), entry) == touched_.end())
        touched_.push_back(entry);
}

SDL_Surface* RasterCache::takePrefetched(const std::string& entry, bool& listed) {
    std::unique_lock lock(mutex_);
    listed = !discard_ && (pending_.count(entry) != 0 || decoded_.count(entry) != 0);
    if (!listed)
        return nullptr;
    decodedOne_.wait(lock, [&] { return pending_.count(entry) == 0; });
    const auto found = decoded_.find(entry);
    if (found == decoded_.end())
        return nullptr;
    SDL_Surface* surface = found->second;
    decoded_.erase(found);
    return surface;
}

void RasterCache::prefetch() {
    if (!enabled() || prefetcher_.joinable())
        return;
    std::ifstream list(listPath());
    for (std::string entry; std::getline(list, entry);)
        // Entry names only: nothing outside the folder, nor of another format, is read.
        if (isEntryName(entry))
            listed_.push_back(entry);
    if (listed_.empty())
        return;
    pending_.insert(listed_.begin(), listed_.end());
    prefetcher_ =
        std::thread([this, entries = std::vector<std::string>(pending_.begin(), pending_.end())] {
            for (const std::string& entry : entries) {
                SDL_Surface* surface = readEntry(folder_ / "art" / entry);
                {
                    std::lock_guard lock(mutex_);
                    pending_.erase(entry);
                    if (discard_)
                        SDL_FreeSurface(surface);
                    else
                        decoded_[entry] = surface;
                }
                decodedOne_.notify_all();
            }
            // SDL keeps an error message per thread; not an SDL thread, this one frees it.
            SDL_TLSCleanup();
        });
}

void RasterCache::rememberFirstFrame() {
    if (!enabled() || remembered_)
        return;
    remembered_ = true;
    {
        // What the first frame did not take (a window of another size) is not kept.
        std::lock_guard lock(mutex_);
        discard_ = true;
        for (auto& [entry, surface] : decoded_)
            SDL_FreeSurface(surface);
        decoded_.clear();
    }
    if (touched_ == listed_ || touched_.empty())
        return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path partial =
        listPath().string() + ".part" + std::to_string(static_cast<long>(::getpid()));
    {
        std::ofstream out(partial, std::ios::trunc);
        for (const std::string& entry : touched_)
            out << entry << '\n';
        if (!out)
            ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec)
        std::filesystem::rename(partial, listPath(), ec);
    if (ec)
        std::filesystem::remove(partial, ec);
}

void RasterCache::writeLoop() {
    // Once a run, on this thread, off the game's time.
    tidy();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            // SDL keeps an error message per thread; not an SDL thread, this one frees it.
            SDL_TLSCleanup();
            return;
        }
        auto [path, surface] = queue_.front();
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        if (!path.empty())
            write(path, surface);
        SDL_FreeSurface(surface);
        lock.lock();
        writing_ = false;
        if (queue_.empty())
            done_.notify_all();
    }
}

void RasterCache::write(const std::filesystem::path& path, SDL_Surface* surface) {
    // Kept as 4 bytes a pixel in the surface's own order; any other format as RGBA32.
    SDL_Surface* converted = nullptr;
    if (surface->format->BytesPerPixel != 4 || SDL_ISPIXELFORMAT_FOURCC(surface->format->format))
        surface = converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<std::uint8_t> bytes;
    if (surface != nullptr && SDL_LockSurface(surface) == 0) {
        bytes =
            RasterFile::encode(surface->pixels, static_cast<std::uint32_t>(surface->w),
                               static_cast<std::uint32_t>(surface->h),
                               static_cast<std::size_t>(surface->pitch), surface->format->format);
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(converted);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Written aside and renamed into place, so no reader ever sees half a file.
    const std::filesystem::path partial =
        path.string() + ".part" + std::to_string(static_cast<long>(::getpid()));
    bool ok = !ec && !bytes.empty();
    if (ok) {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        ok = !out.fail();
    }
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

void RasterCache::tidy() {
    // Entries of the older format are never read again, and unread ones are not wanted:
    // either would otherwise stay for good.
    std::error_code ec;
    const auto stale = std::filesystem::file_time_type::clock::now() - kUnusedFor;
    std::vector<std::filesystem::path> gone;
    for (auto it = std::filesystem::directory_iterator(folder_ / "art", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code timeError;
        if ((name.starts_with(kOldFormat) && name.ends_with(kOldExtension)) ||
            (isEntryName(name) && it->last_write_time(timeError) < stale && !timeError))
            gone.push_back(it->path());
    }
    for (const auto& path : gone)
        std::filesystem::remove(path, ec);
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
