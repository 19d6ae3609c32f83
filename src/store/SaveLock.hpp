// SaveLock: one game per save. A copy of the game holds an exclusive lock on its save file
// while it runs; the operating system drops it when the process ends, killed or not, so a
// crash never leaves a save stuck. A second copy finds it taken and plays without saving.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace greenrow {

class SaveLock {
public:
    SaveLock() = default;
    ~SaveLock();
    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Whether a missing save is made (empty, its folder too) so that it can be held. A game
    // about to start a new save must hold it before anything creates it, or two copies
    // started together would both play on it.
    enum class Missing { Leave, Create };

    // The lock on `save`, or the reason it cannot be had (another copy holds it; the caller
    // says what follows from it). With
    // Missing::Leave a file that does not exist yet cannot be held by anyone: nothing is
    // held, nothing refused.
    static SaveLock take(const std::filesystem::path& save, std::optional<std::string>* refused,
                         Missing missing = Missing::Leave);

    bool held() const { return fd_ >= 0; }
    // Whether the lock is on the file now at `save` (a save moved aside keeps its lock, but
    // the new file started in its place is another).
    bool holds(const std::filesystem::path& save) const;

private:
    int fd_ = -1;
};

} // namespace greenrow
