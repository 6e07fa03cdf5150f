/*
 * Reads and writes whole files through POSIX calls and turns errno into the error text callers
 * get. WriteFileAtomically fills a uniquely named file beside the target and renames it into
 * place, and RemoveStaleTemporaries later recognises leftovers by that same naming. WriteWholeFile
 * works on the target itself, while CreateFileExclusively and RenameWithoutReplacing refuse a name
 * already taken. The functions share no state, but errno has to be saved before any cleanup call
 * that may change it.
 */
#include "Runtime/Core/AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace rt {

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Without this the rename itself may not survive a power cut.
void SyncFolderOf(const std::string& path) {
    // A bare name such as "save.json" has an empty parent path, which stands for the current
    // folder.
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Names nobody can guess ahead, so nothing can be planted where the file will go.
std::string UniqueTail() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    // The bounds are inclusive and sizeof counts the closing zero: 63 bytes give 0 to 61, the 62
    // letters and digits.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string tail(10, 'x');
    for (char& c : tail)
        c = kLetters[pick(device)];
    return tail;
}

// O_EXCL with O_CREAT fails on any existing name, a link included, and never follows one.
int OpenNew(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// write may take only part of what it is given, so each pass goes on from `done`, and a call
// interrupted by a signal is tried again. Empty text succeeds without a write.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    FileReadResult result;
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    // Tested before ec, so a missing file comes back as Missing, without an error text, even if ec
    // is set as well. status follows links, so a dangling link counts as missing too.
    if (status.type() == std::filesystem::file_type::not_found)
        return result;
    // From here each early return means Unreadable; only the end of the function changes it.
    result.status = FileReadResult::Status::Unreadable;
    if (ec) {
        result.error = ec.message();
        return result;
    }
    // Refused before the open, since opening a pipe for reading could wait for a writer.
    if (status.type() != std::filesystem::file_type::regular) {
        result.error = "not a regular file";
        return result;
    }
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) {
        result.error = ErrnoText(errno);
        return result;
    }
    char buffer[4096];
    bool tooLarge = false;
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) {
        // Checked before appending, so bytes never grows past maxBytes. With a limit of 5000, a
        // file of 5000 bytes passes as 4096 + 904, and one byte more makes it TooLarge, with the
        // first 4096 bytes still in the result.
        if (result.bytes.size() + n > maxBytes) {
            tooLarge = true;
            break;
        }
        result.bytes.append(buffer, n);
    }
    bool failed = std::ferror(file);
    // Saved now because fclose may change errno.
    int readError = errno;
    std::fclose(file);
    if (tooLarge) {
        result.status = FileReadResult::Status::TooLarge;
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
    } else if (failed) {
        result.error = ErrnoText(readError);
    } else {
        result.status = FileReadResult::Status::Ok;
    }
    return result;
}

bool WriteFileAtomically(const std::string& path, const std::string& text, const std::string& tempSuffix,
                         std::string& error) {
    std::string temp;
    int fd = -1;
    // Only a name collision is worth another tail; any other error ends the loop at once, with
    // errno kept for the message.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = path + tempSuffix + "-" + UniqueTail();
        fd = OpenNew(temp);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = "creating " + temp + ": " + ErrnoText(errno);
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file. The first step to fail names the error, and its errno is taken before close
    // can replace it. The descriptor is closed either way.
    std::string failedStep;
    int failure = 0;
    if (!WriteAll(fd, text))
        failedStep = "writing " + temp;
    else if (::fsync(fd) != 0)
        failedStep = "flushing " + temp;
    if (!failedStep.empty())
        failure = errno;
    if (::close(fd) != 0 && failedStep.empty()) {
        failedStep = "closing " + temp;
        failure = errno;
    }
    // The temporary file lies in the target's own folder, so the rename normally stays within one
    // file system, where it replaces the old file in a single step.
    if (failedStep.empty() && std::rename(temp.c_str(), path.c_str()) != 0) {
        failedStep = "renaming " + temp + " over " + path;
        failure = errno;
    }
    if (!failedStep.empty()) {
        error = failedStep + ": " + ErrnoText(failure);
        ::unlink(temp.c_str()); // ours: we created it
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    // O_TRUNC empties an existing file right here, so unlike in WriteFileAtomically a later
    // failure cannot bring the old contents back.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "creating " + path + ": " + ErrnoText(errno);
        return false;
    }
    struct stat info {};
    // Asked of the open descriptor, so the answer is about the file really being written; it
    // decides whether a failure may delete the path.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::string failedStep;
    int failure = 0;
    if (!WriteAll(fd, bytes)) {
        failedStep = "writing ";
        failure = errno;
    }
    if (::close(fd) != 0 && failedStep.empty()) {
        failedStep = "closing ";
        failure = errno;
    }
    if (failedStep.empty())
        return true;
    error = failedStep + path + ": " + ErrnoText(failure);
    if (regular)
        ::unlink(path.c_str()); // never a device or anything else that was there
    return false;
}

void RemoveStaleTemporaries(const std::string& path, const std::string& tempSuffix, int ageSeconds) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = target.filename().string() + tempSuffix + "-";
    const auto now = std::chrono::system_clock::now();
    std::error_code ec;
    // The error_code forms do not throw: a folder that cannot be opened or read further just ends
    // the loop.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // UniqueTail is called only for its length. For "a.json" and ".tmp" the prefix
        // "a.json.tmp-" has 11 characters, so only names of 21 match, and a longer name sharing
        // the prefix is left alone.
        if (!name.starts_with(prefix) || name.size() != prefix.size() + UniqueTail().size())
            continue;
        struct stat info {};
        // Only plain files are ours to delete; lstat: a link is never followed.
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        const auto modified = std::chrono::system_clock::from_time_t(info.st_mtime);
        if (now - modified >= std::chrono::seconds(ageSeconds))
            ::unlink(it->path().c_str());
    }
}

bool CreateFileExclusively(const std::string& path, const std::string& text, std::string& error) {
    int fd = OpenNew(path);
    if (fd < 0) {
        error = "creating " + path + ": " + ErrnoText(errno);
        return false;
    }
    bool written = WriteAll(fd, text);
    // Taken before close, and used only if the write failed; a failing close after a good write
    // puts in its own code.
    int failure = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        failure = errno;
    }
    // OpenNew succeeds only for a name that was free, so the part-written file removed here is one
    // this call made.
    if (!written) {
        error = "writing " + path + ": " + ErrnoText(failure);
        ::unlink(path.c_str());
    }
    return written;
}

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
    // The page runs on one thread and its file system has neither renameat2 nor hard
    // links: a look before the rename cannot be raced.
    struct stat existing {};
    if (::lstat(to.c_str(), &existing) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#else
    // The kernel does the check and the rename as one step, so no other process can take the name
    // in between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only these two codes, for a flag or a call that is not supported, lead to the fallback;
    // others, such as EEXIST, are the answer itself. In the fallback both names exist for a
    // moment, and the contents are never without one.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: a hard link fails on any existing name too.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
#endif
}

} // namespace rt
