#pragma once
// A font file's bytes in memory, for SDL_ttf to open fonts from: FreeType then takes
// each glyph from memory instead of seeking and reading in the file (a syscall or
// two a glyph). The file is mapped where the system can, so only the pages FreeType
// touches are read; elsewhere (an Android asset) it is read whole.
#include <cstddef>
#include <string>
#include <vector>

namespace rt {

class FontFile final {
public:
    // Empty when the file cannot be read.
    explicit FontFile(const std::string& path);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    const unsigned char* data() const {
        return mapped_ ? static_cast<const unsigned char*>(mapped_) : read_.data();
    }
    std::size_t size() const { return mapped_ ? mappedSize_ : read_.size(); }
    bool empty() const { return size() == 0; }

private:
    void* mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
    std::vector<unsigned char> read_;
};

} // namespace rt
