#include "Runtime/Core/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace rt {

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Without this the rename itself may not survive a power cut.
void SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    FileReadResult result;
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return result;
    result.status = FileReadResult::Status::Unreadable;
    if (ec) {
        result.error = ec.message();
        return result;
    }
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
        if (result.bytes.size() + n > maxBytes) {
            tooLarge = true;
            break;
        }
        result.bytes.append(buffer, n);
    }
    bool failed = std::ferror(file);
    int readError = errno;
    std::fclose(file);
    if (tooLarge)
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
    else if (failed)
        result.error = ErrnoText(readError);
    else
        result.status = FileReadResult::Status::Ok;
    return result;
}

bool WriteFileAtomically(const std::string& path, const std::string& text, const std::string& tempSuffix,
                         std::string& error) {
    const std::string temp = path + tempSuffix;
    std::FILE* file = std::fopen(temp.c_str(), "wbe");
    if (!file) {
        error = "creating " + temp + ": " + ErrnoText(errno);
        return false;
    }
    std::string failedStep;
    int failure = 0;
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0)
        failedStep = "writing " + temp;
    else if (::fsync(fileno(file)) != 0)
        failedStep = "flushing " + temp;
    if (!failedStep.empty())
        failure = errno;
    if (std::fclose(file) != 0 && failedStep.empty()) {
        failedStep = "closing " + temp;
        failure = errno;
    }
    if (failedStep.empty() && std::rename(temp.c_str(), path.c_str()) != 0) {
        failedStep = "renaming " + temp + " over " + path;
        failure = errno;
    }
    if (!failedStep.empty()) {
        error = failedStep + ": " + ErrnoText(failure);
        // unlink, not remove: a folder squatting on the temporary name is not ours.
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

} // namespace rt
