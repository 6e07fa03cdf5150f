#pragma once
// An exclusive advisory lock (flock) on a lock file, held while the object lives, so
// that two runs of the game on one data folder take turns at a file. Where locks do
// not exist or do not work (a platform or file system without them, a folder that
// cannot be written), it holds nothing and says why: the caller goes on without.
#include <string>

namespace rt {

class FileLock final {
public:
    // Tries for up to waitMs to lock path, which is created if missing (never
    // through a link) and left in place.
    FileLock(const std::string& path, int waitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return held_; }
    const std::string& error() const { return error_; } // why it is not held

private:
    int fd_ = -1;
    bool held_ = false;
    std::string error_;
};

} // namespace rt
