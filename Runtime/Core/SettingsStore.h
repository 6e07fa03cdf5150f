#pragma once
// The persisted key-value store of integers and floats.
//
// Kept in one JSON file in the user's data folder. Every save writes a new temporary
// file with a unique name, flushes it to disk and renames it over the old one, so a
// crash at any moment leaves either the old or the new state. Saves are written off
// the caller's thread (SettingsWriter): Save() only hands the state over, saves asked
// for while one is written become one, and Flush() (called by Open, CloseInMemory,
// the destructor and the game at its end) waits until the newest state is on disk.
//
// Two runs of the game may share a folder: a save merges only the keys this store
// changed or deleted since its last save into what the file holds, under a lock
// ("<file>.lock"), so the other run's keys stay. DeleteAll clears the file too (the
// keys another run wrote before included); keys set after it are kept. Where there
// is nothing to merge into (no file, or one that does not read), the whole state is
// written. Where locks do not work the save goes on without one. A damaged file is
// kept aside as "<file>.damaged.N" (N counts up; the newest few are kept) with one
// warning, and the store starts empty; keys whose values cannot be read (a number
// outside the float range, a string) are skipped with one warning, the rest kept. A
// file that is there but cannot be read is left alone: one warning, and the store
// lives in memory and never saves over it. A folder that cannot be written gives
// one warning and the store lives on in memory.
#include "Runtime/Core/SettingsWriter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace rt {

class SettingsStore final {
public:
    static SettingsStore& Instance();

    SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (and reads) the store file in folder; the folder is created if missing.
    void Open(const std::string& folder);
    // Writes what is pending, then forgets everything and stops persisting (tests,
    // and the state before Open).
    void CloseInMemory();

    bool HasKey(const std::string& key) const;
    // A key keeps the type it was last written with; reading it as the other type
    // gives the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Starts writing the store atomically and returns (inline writes: once written);
    // false when it will not be saved (before Open, or a file it must not save over).
    // Only the first failure after Open is logged: the game goes on in memory.
    bool Save();
    // Waits until every save asked for is on disk; whether the newest one got there.
    bool Flush();

    // Every key and its value.
    using Values = std::map<std::string, std::variant<int, float>>;
    const Values& values() const { return values_; }
    // A played-back run reads and writes these values instead, in memory only: Save
    // writes nothing until EndSandbox, which brings back the store as it was.
    void BeginSandbox(Values values);
    void EndSandbox();
    bool sandboxed() const { return sandbox_.has_value(); }

    // Saves written by a thread of their own (the default where there are threads),
    // or at once on the caller's thread. Switching flushes first.
    void SetBackgroundWrites(bool on) { writer_.SetBackground(on); }
    bool backgroundWrites() const { return writer_.background(); }
    // Runs after every save that reached the file, on the thread that wrote it, with
    // the file's path (a browser build flushes its file system there).
    void SetAfterWrite(std::function<void(const std::string& path)> hook) {
        writer_.SetAfterWrite(std::move(hook));
    }
    // Writes tried so far (saves that waited together count once).
    std::uint64_t writes() const { return writer_.writes(); }

    const std::string& filePath() const { return path_; }
    bool persistent() const { return !path_.empty() && writable_; }

    // The data folder: $FISH_DATA_DIR, else SDL's preference path, else "./data".
    // The app's --data-dir option bypasses this and passes its folder to Open.
    static std::string DefaultFolder();
    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kDamagedSuffix = ".damaged";
    static constexpr const char* kTempSuffix = ".tmp";
    static constexpr const char* kLockSuffix = ".lock";
    // Another run holds the lock only while it merges: this long means it is stuck.
    static constexpr int kLockWaitMs = 2000;
    static constexpr std::size_t kKeptDamagedCopies = 5;
    // A temporary file this old is a leftover of a killed save, not one in flight.
    static constexpr int kStaleTempSeconds = 60;

private:
    using Value = std::variant<int, float>;
    struct Kept {
        Values values;
        std::map<std::string, std::optional<Value>> changed;
        bool cleared = false;
    };

    void Load();
    void SetAsideDamaged(const std::string& reason, const std::string& bytes);
    void LeaveInPlace(const std::string& reason);
    // Moves the file (or writes bytes) to the next free numbered damaged name and
    // prunes the oldest copies; the name kept, or empty with error set.
    std::string KeepDamagedCopy(const std::string& bytes, bool move, std::string& error);
    void WarnWriteFailure(const std::string& reason);
    // Takes in what the writer reports: a failure warns, the newest write sets writable_.
    void CollectWrites();
    // Runs on the writer's thread: the changes merged into the file, under its lock.
    static SettingsWriter::Outcome Write(const SettingsChanges& changes);

    Values values_;
    std::optional<Kept> sandbox_;                         // the real store while a sandbox stands in for it
    std::map<std::string, std::optional<Value>> changed_; // since the last save; nothing: deleted
    bool cleared_ = false;                                // DeleteAll since the last save
    bool toldLock_ = false;
    std::string path_;
    bool writable_ = true;
    bool warnedWrite_ = false;
    bool keepOffFile_ = false; // the file holds what we could not keep: never save over it
    SettingsWriter writer_;    // last: it finishes its writes before the rest goes
};

} // namespace rt
