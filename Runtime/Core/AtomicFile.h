#pragma once
// Whole-file reads and crash-safe whole-file writes for small data files.
#include <cstddef>
#include <string>

namespace rt {

struct FileReadResult {
    enum class Status { Ok, Missing, Unreadable, TooLarge };
    Status status = Status::Missing;
    std::string bytes;
    std::string error; // why it could not be read
};

// Reads the whole file; a file above maxBytes is TooLarge, one that is there but
// cannot be read (permissions, not a regular file, a read error) is Unreadable.
FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Writes text to a new temporary file beside path (path + tempSuffix + "-" and a
// unique tail, created exclusively and never through a link), flushes it to disk
// and renames it over path, then syncs the folder. A crash at any point leaves
// either the old file or the new one. On failure the old file is untouched and
// error says why.
bool WriteFileAtomically(const std::string& path, const std::string& text, const std::string& tempSuffix,
                         std::string& error);

// Writes bytes to path in place (created, or truncated), for files where a rename
// would not do (a path the user names, which may be a device). On failure error says
// why, and a regular file left part-written is removed.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error);

// Deletes temporary files that WriteFileAtomically left behind for path (a writer
// killed mid-save) once they are older than ageSeconds, so that a save still in
// flight in another process keeps its own.
void RemoveStaleTemporaries(const std::string& path, const std::string& tempSuffix, int ageSeconds);

// Creates path with text; fails if anything, even a dangling link, is there.
bool CreateFileExclusively(const std::string& path, const std::string& text, std::string& error);

// Renames from to to unless something is already called to; errno-style code, 0 on success.
int RenameWithoutReplacing(const std::string& from, const std::string& to);

} // namespace rt
