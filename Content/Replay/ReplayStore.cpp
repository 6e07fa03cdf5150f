/*
 * Turns a level number into a file path and moves replays between that file and memory through
 * ReplayCodec. Nothing is cached: each call works the path out again from where the settings store
 * keeps its file. When that store has no file path, reading gives "none", writing gives false and
 * deleting does nothing. A successful write, and a delete that found the folder, end by asking for
 * a settings save.
 */
#include "Content/Replay/ReplayStore.h"

#include "Runtime/Core/AtomicFile.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SettingsStore.h"

#include <filesystem>
#include <functional>

namespace game {

namespace {
// The browser's stored folder is written back after every settings save; a replay
// rides along with the next one (and the save after writing it asks for that).
void AskStoredFolderWrite() {
    auto& store = rt::SettingsStore::Instance();
    // While the store is sandboxed, as during playback, no save is asked for.
    if (!store.sandboxed())
        store.Save();
}
} // namespace

std::string ReplayStore::Folder() {
    const std::string& settings = rt::SettingsStore::Instance().filePath();
    if (settings.empty())
        return {};
    // Settings at "save/options.dat" give "save/replays".
    return (std::filesystem::path(settings).parent_path() / kFolder).string();
}

std::string ReplayStore::PathFor(int levelNumber) {
    const std::string folder = Folder();
    if (folder.empty())
        return {};
    return (std::filesystem::path(folder) / ("level-" + std::to_string(levelNumber) + ".replay")).string();
}

ReplayCodec::Result ReplayStore::Read(int levelNumber) {
    ReplayCodec::Result none;
    const std::string path = PathFor(levelNumber);
    if (path.empty()) {
        none.error = "none";
        return none;
    }
    rt::FileReadResult file = rt::ReadWholeFile(path, ReplayCodec::kMaxBytes);
    // Only a file read in full within kMaxBytes reaches the decoder; the other outcomes become
    // error texts, and "none" is kept for a replay that isn't there.
    switch (file.status) {
    case rt::FileReadResult::Status::Ok:
        return ReplayCodec::Decode(file.bytes);
    case rt::FileReadResult::Status::Missing:
        none.error = "none";
        return none;
    case rt::FileReadResult::Status::TooLarge:
        none.error = "damaged or cut short";
        return none;
    case rt::FileReadResult::Status::Unreadable:
        none.error = "unreadable: " + file.error;
        return none;
    }
    return none;
}

// Looks only for a regular file and doesn't decode it, so Read can still return an error after
// this gives true.
bool ReplayStore::Has(int levelNumber) {
    const std::string path = PathFor(levelNumber);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

void ReplayStore::DeleteAll() {
    const std::string folder = Folder();
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec))
        return;
    // Other files in the folder, and the folder itself, stay.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".replay")
            std::filesystem::remove(entry.path(), ec);
    AskStoredFolderWrite();
}

bool ReplayStore::Write(const Replay& replay) {
    const std::string path = PathFor(replay.levelNumber);
    if (path.empty())
        return false;
    std::error_code ec;
    // The error code isn't looked at here: the result of the write below decides what is returned.
    std::filesystem::create_directories(Folder(), ec);
    std::string error;
    if (!rt::WriteFileAtomically(path, ReplayCodec::Encode(replay), ".tmp", error)) {
        rt::Log::Warning("ReplayStore: the replay of level {0} was not kept: {1}", replay.levelNumber, error);
        return false;
    }
    rt::Log::Info("ReplayStore: kept the replay of level {0} (score {1}, {2} frames)", replay.levelNumber,
                  replay.score, replay.frames.size());
    // Comes after the file is in place, so that the save it asks for finds the new replay there.
    AskStoredFolderWrite();
    return true;
}

} // namespace game
