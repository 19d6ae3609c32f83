// SaveLock: flock on the save file itself, so nothing is created beside it. SQLite's own
// locks are of another kind (fcntl) and do not meet this one.
#include "store/SaveLock.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace greenrow {

SaveLock::~SaveLock() {
    if (fd_ >= 0)
        ::close(fd_); // closing drops the lock
}

SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool SaveLock::holds(const std::filesystem::path& save) const {
    struct stat mine {};
    struct stat there {};
    return fd_ >= 0 && ::fstat(fd_, &mine) == 0 && ::stat(save.c_str(), &there) == 0 &&
           mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}

SaveLock SaveLock::take(const std::filesystem::path& save, std::optional<std::string>* refused,
                        Missing missing) {
    SaveLock lock;
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (missing == Missing::Create) {
        std::error_code ec;
        if (save.has_parent_path())
            std::filesystem::create_directories(save.parent_path(), ec);
        // O_CREAT without O_EXCL: whichever copy makes the file, the lock decides who owns it.
        flags |= O_CREAT;
    }
    // Read-only and without blocking: taking the lock never changes or waits on the file.
    const int fd = ::open(save.c_str(), flags, 0644);
    if (fd < 0)
        return lock;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        if (taken && refused != nullptr)
            *refused = "the save " + save.string() + " is in use by another copy of the game";
        return lock;
    }
    lock.fd_ = fd;
    return lock;
}

} // namespace greenrow
