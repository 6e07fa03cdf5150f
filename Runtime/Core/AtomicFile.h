#pragma once
// Whole-file reads and crash-safe whole-file writes for small data files.
#include <cstddef>
#include <string>

namespace rt {

struct FileReadResult {
    enum class Status { Ok, Missing, Unreadable };
    Status status = Status::Missing;
    std::string bytes;
    std::string error; // why it could not be read
};

// Reads the whole file; files above maxBytes count as unreadable.
FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Writes text to path + tempSuffix in the same folder, flushes it to disk and
// renames it over path, then syncs the folder. A crash at any point leaves either
// the old file or the new one. On failure the old file is untouched and error
// says why.
bool WriteFileAtomically(const std::string& path, const std::string& text, const std::string& tempSuffix,
                         std::string& error);

} // namespace rt
