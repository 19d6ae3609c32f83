// SaveMover: marker first (written whole, then renamed into place), folder, the companions,
// the save itself, marker removed. Every step is one rename or one creation, so a kill
// leaves each file either at its old place or in the folder, never half-way.
#include "store/SaveMover.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace greenrow {

namespace fs = std::filesystem;

namespace {

// In the order they move: the save itself goes last, so its log is never left behind it.
constexpr std::array<std::pair<const char*, int>, 4> kFiles = {{
    {"-journal", SaveMover::JournalMoved},
    {"-wal", SaveMover::LogMoved},
    {"-shm", SaveMover::IndexMoved},
    {"", SaveMover::SaveMoved},
}};

bool taken(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

// `base`, or `base-2`, `base-3`, … : the first name nothing has.
fs::path freeName(const std::string& base) {
    fs::path name = base;
    for (int counter = 2; taken(name); ++counter)
        name = base + "-" + std::to_string(counter);
    return name;
}

// A rename is durable only once its folder is written out; a power cut must not undo it.
void syncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes `text` whole as `path` (beside it first, then renamed into place). With `held`, the
// file stays open and flock'ed from before its name appears, the descriptor handed back.
std::optional<std::string> writeWhole(const fs::path& path, const std::string& text,
                                      int* held = nullptr) {
    const fs::path part = fs::path(path).concat(".part");
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::string("cannot write ") + part.string() + " (" + std::strerror(errno) + ")";
    const bool locked = held == nullptr || ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool written =
        locked && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool synced = written && ::fsync(fd) == 0;
    if (held != nullptr && synced)
        *held = fd;
    else
        ::close(fd);
    std::error_code ec;
    if (synced)
        fs::rename(part, path, ec);
    if (!synced || ec) {
        if (held != nullptr && *held >= 0)
            ::close(std::exchange(*held, -1));
        fs::remove(part, ec);
        return "cannot write " + path.string();
    }
    syncFolder(path.parent_path());
    return std::nullopt;
}

} // namespace

SaveMover::SaveMover(fs::path save, Seam seam) : save_(std::move(save)), seam_(std::move(seam)) {}

fs::path SaveMover::marker() const {
    return fs::path(save_).concat(".moving");
}

bool SaveMover::anyFile() const {
    for (const auto& [suffix, step] : kFiles)
        if (taken(fs::path(save_).concat(suffix)))
            return true;
    return false;
}

SaveMover::Result SaveMover::moveAside(std::string_view why) {
    const fs::path folder = datedFolder(save_, why);
    if (auto failure = writeWhole(marker(), folder.filename().string() + "\n")) {
        Result result;
        result.folder = folder;
        result.failure = std::move(failure);
        return result;
    }
    if (!proceed(MarkerWritten)) {
        Result result;
        result.folder = folder;
        result.stopped = true;
        return result;
    }
    return moveInto(folder, FolderMade);
}

std::optional<SaveMover::Result> SaveMover::finishInterrupted() {
    std::error_code ec;
    // A kill while the marker was written: nothing had moved yet.
    fs::remove(fs::path(marker()).concat(".part"), ec);
    if (!taken(marker()))
        return std::nullopt;
    std::string name;
    std::getline(std::ifstream(marker()), name);
    // Only a folder beside the save, named as a move names it; anything else gets a new one.
    const std::string prefix = save_.filename().string() + ".";
    const bool plain = name.size() > prefix.size() && name.starts_with(prefix) &&
                       name.find('/') == std::string::npos;
    const fs::path folder =
        plain ? save_.parent_path() / name : freeName(save_.string() + ".damaged-" + timeStamp());
    return moveInto(folder, FolderMade);
}

SaveMover::Result SaveMover::moveInto(const fs::path& folder, int firstStep) {
    Result result;
    result.folder = folder;
    std::error_code ec;
    if (firstStep <= FolderMade) {
        fs::create_directory(folder, ec);
        if (ec) {
            result.failure = "cannot make the folder " + folder.string() + ": " + ec.message();
            return result;
        }
        if (!proceed(FolderMade)) {
            result.stopped = true;
            return result;
        }
    }
    for (const auto& [suffix, step] : kFiles) {
        const fs::path from = fs::path(save_).concat(suffix);
        if (taken(from)) {
            const fs::path to = freeName((folder / save_.filename()).string() + suffix);
            fs::rename(from, to, ec);
            if (ec) {
                result.failure = from.string() + " could not be moved aside: " + ec.message();
                return result;
            }
            result.moved.push_back(to);
        }
        if (!proceed(step)) {
            result.stopped = true;
            return result;
        }
    }
    syncFolder(folder);
    syncFolder(save_.parent_path());
    fs::remove(marker(), ec);
    if (ec) {
        result.failure = "cannot remove " + marker().string() + ": " + ec.message();
        return result;
    }
    syncFolder(save_.parent_path());
    if (!proceed(MarkerRemoved))
        result.stopped = true;
    return result;
}

fs::path datedFolder(const fs::path& save, std::string_view why) {
    return freeName(save.string() + "." + std::string(why) + "-" + timeStamp());
}

std::optional<std::string> moveCurrentAside(const fs::path& save, std::string_view why) {
    SaveMover mover(save);
    if (auto finished = mover.finishInterrupted(); finished && finished->failure)
        return finished->failure;
    if (!mover.anyFile())
        return std::nullopt;
    return mover.moveAside(why).failure;
}

namespace {

fs::path replaceMarker(const fs::path& save) {
    return fs::path(save).concat(".replacing");
}

// The newest folder beside `save` that a move named `<save>.<why>-…`.
std::optional<fs::path> newestAside(const fs::path& save, const std::string& why) {
    const std::string prefix = save.filename().string() + "." + why + "-";
    std::optional<fs::path> newest;
    std::error_code ec;
    const fs::path folder = save.parent_path().empty() ? fs::path(".") : save.parent_path();
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && entry.is_directory(ec) &&
            (!newest || name > newest->filename().string()))
            newest = entry.path();
    }
    return newest;
}

// Whether anything of the save is worth keeping aside: an empty file alone (made by the lock
// on a save that did not exist) is simply replaced.
bool worthKeeping(const fs::path& save, const SaveMover& mover) {
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (taken(fs::path(save).concat(suffix)))
            return true;
    return mover.anyFile() && !(fs::is_regular_file(save, ec) && fs::file_size(save, ec) == 0);
}

// Steps after the move aside, shared by a replacement and the start that finishes one.
std::optional<std::string> renameIntoPlace(const fs::path& save, const fs::path& incoming) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"})
        fs::remove(fs::path(incoming).concat(suffix), ec);
    fs::rename(incoming, save, ec);
    if (ec)
        return "cannot put " + incoming.string() + " in place: " + ec.message();
    syncFolder(save.parent_path());
    return std::nullopt;
}

} // namespace

ReplaceResult replaceSave(const fs::path& save, const fs::path& incoming, std::string_view why,
                          const SaveMover::Seam& seam) {
    ReplaceResult result;
    const auto proceed = [&seam, &result](int step) {
        if (seam && !seam(step))
            result.stopped = true;
        return !result.stopped;
    };
    // The incoming file must survive a power cut before the marker points at it.
    if (const int fd = ::open(incoming.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    // The marker is held locked while this process works, so a game started meanwhile
    // does not take the step for an interrupted one and finish it too.
    struct Held {
        int fd = -1;
        ~Held() {
            if (fd >= 0)
                ::close(fd);
        }
    } held;
    if (auto failure =
            writeWhole(replaceMarker(save),
                       incoming.filename().string() + "\n" + std::string(why) + "\n", &held.fd)) {
        result.failure = std::move(failure);
        return result;
    }
    result.begun = true;
    if (!proceed(ReplaceSteps::kMarkerWritten))
        return result;
    SaveMover mover(save,
                    [&proceed](int step) { return proceed(ReplaceSteps::kMarkerWritten + step); });
    if (auto finished = mover.finishInterrupted(); finished && finished->failure) {
        result.failure = finished->failure;
        return result;
    }
    if (worthKeeping(save, mover)) {
        const SaveMover::Result moved = mover.moveAside(why);
        if (moved.failure && moved.moved.empty() && !taken(mover.marker())) {
            // Nothing moved: the import or restore simply did not happen.
            std::error_code ec;
            fs::remove(replaceMarker(save), ec);
            result.begun = false;
        }
        if (moved.failure || moved.stopped) {
            result.failure = moved.failure;
            return result;
        }
    }
    if ((result.failure = renameIntoPlace(save, incoming)))
        return result;
    if (!proceed(ReplaceSteps::kRenamed))
        return result;
    std::error_code ec;
    fs::remove(replaceMarker(save), ec);
    syncFolder(save.parent_path());
    proceed(ReplaceSteps::kMarkerRemoved);
    return result;
}

std::optional<FinishedReplace> finishInterruptedReplace(const fs::path& save) {
    std::error_code ec;
    const fs::path marker = replaceMarker(save);
    fs::remove(fs::path(marker).concat(".part"), ec); // killed before it was whole: nothing moved
    if (!taken(marker))
        return std::nullopt;
    FinishedReplace finished;
    const int busy = ::open(marker.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const bool running = busy >= 0 && ::flock(busy, LOCK_EX | LOCK_NB) != 0;
    if (busy >= 0)
        ::close(busy);
    if (running) {
        finished.failed = true;
        finished.message = "Save file " + save.string() +
                           " is being replaced by another copy of the game right now; this one "
                           "plays without saving.";
        return finished;
    }
    std::string name;
    std::string why;
    {
        std::ifstream in(marker);
        std::getline(in, name);
        std::getline(in, why);
    }
    // Only a file beside the save, named as an import or a restore names it.
    const std::string prefix = save.filename().string() + ".";
    const bool plain = name.size() > prefix.size() && name.starts_with(prefix) &&
                       name.find('/') == std::string::npos && why.find('/') == std::string::npos &&
                       !why.empty();
    if (!plain) {
        fs::remove(marker, ec);
        finished.message = "Save file " + save.string() +
                           " was being replaced when the game stopped, but the note of it is "
                           "unreadable; the save was left as it is.";
        return finished;
    }
    const fs::path incoming = save.parent_path() / name;
    const std::string what =
        why == "before-restore" ? "A backup was being restored" : "A save was being imported";
    if (taken(incoming)) {
        SaveMover mover(save);
        std::optional<std::string> failure;
        if (worthKeeping(save, mover))
            failure = mover.moveAside(why).failure;
        if (!failure)
            failure = renameIntoPlace(save, incoming);
        if (failure) {
            finished.failed = true;
            finished.message = what + " into " + save.string() +
                               " when the game stopped, and it cannot be finished: " + *failure +
                               ". This session is played without saving.";
            return finished;
        }
    }
    fs::remove(marker, ec);
    syncFolder(save.parent_path());
    const auto aside = newestAside(save, why);
    finished.message = what + " into " + save.string() +
                       " when the game stopped; it is finished: the new game is in place" +
                       (aside ? ", the previous one is in " + aside->string() : std::string()) +
                       ".";
    return finished;
}

std::string movedList(const std::vector<fs::path>& moved) {
    std::string list;
    for (const auto& path : moved)
        list += (list.empty() ? "" : ", ") + path.string();
    return list;
}

} // namespace greenrow
