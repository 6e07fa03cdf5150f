/*
 * Opens or creates the lock file once, then retries a non-blocking flock about every millisecond
 * until it is granted, fails for a reason other than being taken, or the wait runs out. A failure
 * leaves held_ false and puts the reason in error_.
 */
#include "Runtime/Core/FileLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#if __has_include(<sys/file.h>)
#include <sys/file.h>
#define FISH_HAS_FLOCK 1
#endif

namespace rt {

FileLock::FileLock(const std::string& path, int waitMs) {
#ifdef FISH_HAS_FLOCK
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        error_ = "opening " + path + ": " + std::generic_category().message(errno);
        return;
    }
    // Polled rather than blocking: a run that holds it too long must not stop this one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        const int failure = errno;
        if (failure == EINTR)
            continue;
        // Checked only after an attempt, so a waitMs of 0 still tries once.
        if (failure != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            error_ = failure == EWOULDBLOCK
                         ? path + " is held by another run"
                         : "locking " + path + ": " + std::generic_category().message(failure);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
#else
    (void)waitMs;
    error_ = "no file locks here (" + path + ")";
#endif
}

FileLock::~FileLock() {
    // Also reached when locking failed, since the constructor leaves the opened file to be closed
    // here.
    if (fd_ >= 0)
        ::close(fd_); // closing releases the lock
}

} // namespace rt
