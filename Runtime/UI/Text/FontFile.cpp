/*
 * Holds a font file's bytes for the object's lifetime, mapping the file where possible and
 * otherwise reading it whole through SDL; if neither works the object stays empty.
 */
#include "Runtime/UI/Text/FontFile.h"

#include <SDL_rwops.h>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rt {

FontFile::FontFile(const std::string& path) {
#if defined(__unix__) || defined(__APPLE__)
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat info {};
        if (fstat(fd, &info) == 0 && info.st_size > 0) {
            void* at = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) {
                mapped_ = at;
                mappedSize_ = static_cast<std::size_t>(info.st_size);
            }
        }
        // A mapping outlives its descriptor, so this is right whether or not mmap succeeded.
        close(fd);
        if (mapped_)
            return;
    }
#endif
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return;
    const Sint64 size = SDL_RWsize(file);
    if (size > 0) {
        read_.resize(static_cast<std::size_t>(size));
        // A short read is thrown away whole, so callers see the complete file or nothing.
        if (SDL_RWread(file, read_.data(), 1, read_.size()) != read_.size())
            read_.clear();
    }
    SDL_RWclose(file);
}

FontFile::~FontFile() {
#if defined(__unix__) || defined(__APPLE__)
    if (mapped_)
        munmap(mapped_, mappedSize_);
#endif
}

} // namespace rt
