// RasterCache: rasterised art kept between runs in the user's cache folder, one RasterFile
// entry per raster, so a start decodes pictures (in a few milliseconds) instead of
// rasterising them. An entry is named after the picture's file content and the raster's
// size, so a changed picture is rasterised again. A damaged or truncated entry reads as no
// entry, quietly, and is written anew, and a folder that cannot be written only costs the
// time of rasterising. Entries of an older format are never read; they, and entries no start
// has read for 60 days, are deleted once a run by the writer's thread. Files are written on
// that thread, each under a temporary name first, so a start never waits for them. The entries
// the last run's first frame used are listed, so the next start can decode them on a thread
// while the window opens.
#pragma once

#include <SDL.h>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace greenrow {

class Log;

class RasterCache {
public:
    // Keeps rasters in `folder`, made when first written; an empty path keeps nothing.
    RasterCache(std::filesystem::path folder, Log* log);
    // Finishes the writes still waiting.
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    bool enabled() const { return !folder_.empty(); }
    // Whether what is stored can be loaded again: enabled, and no write has failed.
    bool keeping();

    // The kept raster of the picture whose file holds `svg`, made `width` x `height`; null
    // when there is none or it does not read as such a raster. The caller frees it.
    SDL_Surface* load(std::string_view svg, int width, int height);
    // Keeps `surface` as that raster, and is its owner from here on (it is freed once
    // written); load() gives it back in the same pixel format when that is one of 4 bytes a
    // pixel, else as RGBA32.
    void store(std::string_view svg, int width, int height, SDL_Surface* surface);
    // Frees `surface` on the writer's thread, off the caller's time (a start's first frame
    // would otherwise wait for the pages of a large raster to be given back).
    void discard(SDL_Surface* surface);
    // Returns once every raster stored so far is written (or failed).
    void flush();

    // Starts decoding, on a thread of its own, the entries the last run's first frame used;
    // load() then takes them from there.
    void prefetch();
    // The first frame is shown: the entries it used are listed for the next start.
    void rememberFirstFrame();
    // Rasters load() took from the prefetch so far.
    int prefetched() const { return prefetched_; }

    // Where an entry lives.
    std::filesystem::path entryPath(std::string_view svg, int width, int height) const;

    // The user's folder for it: $XDG_CACHE_HOME/greenrow, else ~/.cache/greenrow; empty when
    // neither can be found. $GREENROW_CACHE, when set, is the folder itself.
    static std::filesystem::path userFolder();

private:
    void writeLoop();
    // Hands `surface` to the writer's thread: written to `path` (when not empty), then freed.
    void queue(std::filesystem::path path, SDL_Surface* surface);
    void write(const std::filesystem::path& path, SDL_Surface* surface);
    // Removes entries of the older format and entries no start has read for 60 days.
    void tidy();
    void reportFailure();
    void note(const std::string& entry);
    SDL_Surface* takePrefetched(const std::string& entry, bool& listed);
    std::filesystem::path listPath() const { return folder_ / "first-frame.txt"; }

    std::filesystem::path folder_;
    Log* log_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::pair<std::filesystem::path, SDL_Surface*>> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    bool failed_ = false; // a write failed
    bool warned_ = false; // and that was logged, once
    std::thread writer_;

    std::vector<std::string> listed_;  // what the last run's first frame used
    std::vector<std::string> touched_; // what this run's has used so far
    bool remembered_ = false;
    std::set<std::string> pending_;               // listed, not decoded yet
    std::map<std::string, SDL_Surface*> decoded_; // decoded, not taken yet
    bool discard_ = false; // the first frame is over: what is decoded now is not kept
    std::condition_variable decodedOne_;
    std::thread prefetcher_;
    int prefetched_ = 0;
};

} // namespace greenrow
