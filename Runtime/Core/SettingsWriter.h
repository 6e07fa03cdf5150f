#pragma once
// Puts the settings store's saves on disk without making the frame wait for it.
//
// Background (the default where there are threads): a thread of its own writes the
// newest save handed in. Saves handed in while it writes wait as one, the later
// state winning, so a slider that saves every frame costs the frame a copy of the
// values and the disk one write at a time. Inline (builds without threads, or when
// asked for): each save is written at once on the caller's thread. A save whose
// write failed goes with the next one, so that its changes are not lost.
//
// After every write that reached the file, the after-write hook runs, on the thread
// that wrote: the one place where a platform adds a step of its own (a browser
// flushes its file system to lasting storage there).
#include "Runtime/Core/SettingsChanges.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace rt {

// Builds without threads write inline; FISH_INLINE_SETTINGS_WRITES asks for it in any build.
#if defined(FISH_INLINE_SETTINGS_WRITES) || (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
inline constexpr bool kBackgroundSettingsWrites = false;
#else
inline constexpr bool kBackgroundSettingsWrites = true;
#endif

class SettingsWriter final {
public:
    struct Outcome {
        bool ok = true;
        std::string error; // why it failed
        std::string note;  // worth telling although it worked (saved without a lock)
    };
    // What the writes finished since the last report came to.
    struct Report {
        int written = 0;     // writes tried
        bool lastOk = true;  // the newest of them reached the file
        std::string failure; // the first failure among them, if any
        std::string note;    // the first thing worth telling about a write that worked
    };
    using WriteFunction = std::function<Outcome(const SettingsChanges&)>;
    using AfterWrite = std::function<void(const std::string& path)>;

    explicit SettingsWriter(WriteFunction write);
    ~SettingsWriter(); // writes what waits, then stops its thread
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    // Switching writes what waits first.
    void SetBackground(bool on);
    bool background() const { return background_; }
    void SetAfterWrite(AfterWrite hook);

    // Background: queues the save (or folds it into the one waiting) and returns.
    // Inline: writes it before returning.
    void Submit(SettingsChanges changes);
    // Waits until every save handed in has been written.
    void Flush();
    Report TakeReport();
    // Waits for the writes under way, then drops what is left of them (a failed save, the report).
    void Forget();
    // Writes tried since this writer was made (a folded save is not one).
    std::uint64_t writes() const;

private:
    void Run();
    void WriteOne(SettingsChanges changes);

    WriteFunction write_;
    bool background_ = kBackgroundSettingsWrites;
    mutable std::mutex mutex_;
    std::condition_variable wake_; // a save waits, or the thread is to stop
    std::condition_variable idle_; // a write ended
    std::optional<SettingsChanges> waiting_;
    std::optional<SettingsChanges> failed_; // the last save that did not reach the file
    bool busy_ = false;
    bool stop_ = false;
    AfterWrite afterWrite_;
    Report report_;
    std::uint64_t writes_ = 0;
    std::thread thread_; // started by the first background save
};

} // namespace rt
