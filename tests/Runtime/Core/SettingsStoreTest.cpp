/*
 * Checks a settings store that keeps int and float values in one JSON file, mostly by working
 * around it: tests plant or read raw bytes on disk, open a store on the folder, then compare its
 * values, its warnings and the damaged copies it sets aside. Save may only queue a write for a
 * background thread, so unless background writes are off, a test must Flush, as SaveNow does,
 * before it looks at the file. Other tests kill a writing process, hold the writer, lower a file
 * size limit or plant links. Process-wide state changed on the way is put back afterwards.
 */
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/AtomicFile.h"
#include "Runtime/Core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that is missing or can't be opened gives an empty string, the same as an empty file, so a
// test that cares about the difference has to check for existence itself.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next line runs. Errors are not reported, and an existing file is cut to nothing first.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A save, waited for until it is on disk.
bool SaveNow(rt::SettingsStore& store) { return store.Save() && store.Flush(); }

// Gives each test a fresh folder and a log capture, with helpers that count warnings and find
// damaged copies. Counts run from the last log.Clear(), so a loop that checks warnings per case
// has to clear the log itself.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the string must be writable and holds
        // the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "fish-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / rt::SettingsStore::kFileName;
    }
    void TearDown() override {
        std::error_code ec;
        // A test may leave the folder without owner rights, and remove_all needs them to list and
        // delete. Errors go to ec so that cleaning up never throws.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    int Warnings() const {
        int n = 0;
        for (const auto& line : log.lines())
            n += line.level == rt::LogLevel::Warning;
        return n;
    }
    // Exactly one warning, and it names the settings file.
    void ExpectOneWarningNamingFile(const std::string& context) const {
        EXPECT_EQ(Warnings(), 1) << context << "\n" << log.Dump();
        // If there are several warnings, each one is checked for the path, so the failure output
        // shows which of them lacks it.
        for (const auto& line : log.lines()) {
            if (line.level == rt::LogLevel::Warning) {
                EXPECT_NE(line.text.find(file.string()), std::string::npos) << context << ": " << line.text;
            }
        }
    }

    // The damaged copies in the folder, oldest first.
    std::vector<fs::path> DamagedCopies() const {
        // A copy is named after the settings file, then the suffix, a dot and a number. The number
        // gives the age: a higher one is newer.
        const std::string prefix =
            std::string(rt::SettingsStore::kFileName) + rt::SettingsStore::kDamagedSuffix + ".";
        std::vector<std::pair<unsigned long, fs::path>> found;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            // Folders are passed over, since one test plants folders under these very names. What
            // follows the prefix must start with a number, or stoul throws.
            if (name.starts_with(prefix) && e.is_regular_file())
                found.emplace_back(std::stoul(name.substr(prefix.size())), e.path());
        }
        // Pairs compare by number first, so copy 10 comes after copy 9; sorted as text, "10" would
        // come before "9".
        std::sort(found.begin(), found.end());
        std::vector<fs::path> paths;
        for (auto& [n, path] : found)
            paths.push_back(path);
        return paths;
    }
    // The placeholder text makes a missing copy fail a comparison even where the expected bytes
    // are empty, as with a settings file of length 0.
    std::string NewestDamaged() const {
        auto copies = DamagedCopies();
        return copies.empty() ? "(no damaged copy)" : ReadBytes(copies.back());
    }
    // Lets the next case start with no copies, so that NewestDamaged can't return one left by the
    // case before.
    void RemoveDamagedCopies() const {
        for (const auto& path : DamagedCopies())
            fs::remove(path);
    }

    fs::path dir;
    // Where a store opened on dir keeps its values; nothing exists there until a test or a save
    // writes it.
    fs::path file;
    rt::LogCapture log;
};

TEST_F(SettingsStoreTest, ValuesSurviveSaveAndReopen) {
    // Neither level exists yet, so Open has to create both.
    fs::path folder = dir / "nested" / "data";
    {
        // The inner scope ends this store before the second one opens, so the values checked below
        // can only come from disk.
        rt::SettingsStore store;
        store.Open(folder.string());
        EXPECT_TRUE(fs::is_directory(folder));
        store.SetInt("HasSeenTutorial", 1);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("BGMVolume", 0.2f);
        // A whole float must keep its type on disk. Were it written as a bare 3, it would come
        // back as an integer, and GetFloat would give its default.
        store.SetFloat("whole", 3.0f);
        // Written first as an integer and then as a float, so only the second type may survive in
        // the file.
        store.SetInt("retyped", 5);
        store.SetFloat("retyped", 0.5f);
        store.SetInt("gone", 9);
        store.DeleteKey("gone");
        ASSERT_TRUE(SaveNow(store));
        EXPECT_TRUE(store.persistent());
    }
    rt::SettingsStore store;
    store.Open(folder.string());
    EXPECT_EQ(Warnings(), 0) << log.Dump();
    EXPECT_EQ(store.GetInt("HasSeenTutorial"), 1);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetFloat("BGMVolume"), 0.2f);
    EXPECT_EQ(store.GetFloat("whole"), 3.0f);
    EXPECT_EQ(store.GetInt("whole", -1), -1) << "a float key read as an integer gives the default";
    EXPECT_EQ(store.GetFloat("HasSeenTutorial", -1), -1)
        << "an integer key read as a float gives the default";
    EXPECT_EQ(store.GetFloat("retyped"), 0.5f) << "a key keeps the type last written";
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", 7), 7);

    // A delete-all has to reach the file too, which a third store then confirms.
    store.DeleteAll();
    ASSERT_TRUE(SaveNow(store));
    rt::SettingsStore reopened;
    reopened.Open(folder.string());
    EXPECT_FALSE(reopened.HasKey("HasSeenTutorial"));
    EXPECT_FALSE(reopened.HasKey("BGMVolume"));
}

TEST_F(SettingsStoreTest, FloatsRoundTripBitForBit) {
    // Edge values: negative zero, 2^24 = 16777216, where floats stop holding every whole number,
    // the smallest normal and subnormal values, the largest ones, and infinities and NaN, which
    // JSON numbers can't express.
    std::vector<float> values = {0.1f,
                                 -0.0f,
                                 1.0f,
                                 16777216.0f,
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    // A fixed seed gives the same values on each run, so a failing index can be reproduced.
    std::mt19937 rng(7);
    // Random 32-bit patterns reach the whole exponent range, subnormals and NaNs included, which
    // random decimal values would hardly do.
    for (int i = 0; i < 2000; ++i)
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(rng())));
    {
        rt::SettingsStore store;
        store.Open(dir.string());
        for (std::size_t i = 0; i < values.size(); ++i)
            store.SetFloat("f" + std::to_string(i), values[i]);
        ASSERT_TRUE(SaveNow(store));
    }
    rt::SettingsStore store;
    store.Open(dir.string());
    EXPECT_EQ(Warnings(), 0) << log.Dump();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The default is none of the listed values, so a lost key shows up as a mismatch.
        float got = store.GetFloat("f" + std::to_string(i), 12345.0f);
        // NaN never equals itself, so only its being NaN is checked, not its bits. Other values
        // are compared as bits because -0.0f == 0.0f would hide a lost sign.
        if (std::isnan(values[i]))
            EXPECT_TRUE(std::isnan(got)) << i;
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(values[i]))
                << i << ": wrote " << values[i] << ", read " << got;
    }
}

TEST_F(SettingsStoreTest, DamagedFileIsSetAsideAndStoreStartsEmpty) {
    struct Case {
        const char* name;
        // A std::string, not a char pointer, so the binary case can start with a zero byte; its
        // length, 12, is passed explicitly because a plain literal would end at that zero.
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not json", "volume = 0.5"},
        {"array", "[1, 2, 3]"},
        {"number", "42"},
        {"string", "\"BGMVolume\""},
        {"trailing garbage", "{\"a\": 1} x"},
        {"binary", std::string("\x00\xff\x7f{\x80\"a\":1}\x01", 12)},
        {"bad utf-8 key", "{\"\xc3\x28\": 1}"},
    };
    for (const Case& c : cases) {
        // The cases share one folder and one log, so both are reset before the file is planted.
        log.Clear();
        RemoveDamagedCopies();
        WriteBytes(file, c.bytes);
        rt::SettingsStore store;
        store.Open(dir.string());
        ExpectOneWarningNamingFile(c.name);
        // Some of the inputs do contain a readable "a": 1, as in the case with trailing garbage. A
        // reader that kept what it had parsed before the error would fail here.
        EXPECT_FALSE(store.HasKey("a")) << c.name;
        EXPECT_EQ(NewestDamaged(), c.bytes) << c.name << ": the damaged file is kept as it was";
        // The game goes on: the next save writes a good file again.
        store.SetInt("a", 2);
        ASSERT_TRUE(SaveNow(store)) << c.name;
        rt::SettingsStore reopened;
        reopened.Open(dir.string());
        EXPECT_EQ(reopened.GetInt("a"), 2) << c.name;
        // Still the one warning from the first Open: neither the save nor the reopening added
        // another.
        EXPECT_EQ(Warnings(), 1) << c.name << "\n" << log.Dump();
    }
}

TEST_F(SettingsStoreTest, UnknownValueTypesAreSkippedAndTheRestKept) {
    // Three of the nine entries are usable: level, volume and low. The number 3000000000 is an
    // integer but lies above INT_MAX, 2147483647, so it is skipped like a wrong type.
    const std::string bytes = "{\"level\": 3, \"flag\": true, \"name\": \"x\", \"list\": [1], \"none\": null,"
                              " \"nested\": {\"a\": 1}, \"huge\": 3000000000, \"volume\": 0.75, \"low\": -2}";
    WriteBytes(file, bytes);
    rt::SettingsStore store;
    store.Open(dir.string());
    ExpectOneWarningNamingFile("unknown types");
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(store.GetInt("low"), -2);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    for (const char* key : {"flag", "name", "list", "none", "nested", "huge"})
        EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(NewestDamaged(), bytes) << "the skipped values stay on disk in the copy";
    // Unlike a file that can't be parsed at all, which is moved away, a partly usable file stays
    // in place and only a copy is made.
    EXPECT_EQ(ReadBytes(file), bytes);
}

// Every prefix of a good file, short of the whole, is a damaged file.
TEST_F(SettingsStoreTest, TruncatedFileAtEveryLength) {
    {
        rt::SettingsStore store;
        store.Open(dir.string());
        store.SetInt("LevelCompleted_1", 1);
        store.SetInt("HasSeenTutorial", 1);
        store.SetFloat("BGMVolume", 0.2f);
        store.SetFloat("SFXVolume", 1.0f);
        // Puts a value that JSON has no number for into the file, so the cuts also fall inside
        // whatever form the store writes it in.
        store.SetFloat("odd", std::numeric_limits<float>::infinity());
        ASSERT_TRUE(SaveNow(store));
    }
    const std::string good = ReadBytes(file);
    // The cuts stop at the closing brace, not at the end of the file: a file that lacks only the
    // white space after the brace is still complete JSON. At length == end the brace itself is the
    // first byte missing.
    const std::size_t end = good.find_last_of('}');
    ASSERT_NE(end, std::string::npos);
    for (std::size_t length = 0; length <= end; ++length) {
        const std::string cut = good.substr(0, length);
        log.Clear();
        RemoveDamagedCopies();
        WriteBytes(file, cut);
        rt::SettingsStore store;
        store.Open(dir.string());
        ExpectOneWarningNamingFile("length " + std::to_string(length));
        EXPECT_FALSE(store.HasKey("LevelCompleted_1")) << length;
        EXPECT_FALSE(store.HasKey("BGMVolume")) << length;
        EXPECT_EQ(NewestDamaged(), cut) << length;
        // The damaged file was moved to its copy, so nothing is left under the settings name until
        // the next save.
        EXPECT_FALSE(fs::exists(file)) << length;
        // One broken length tends to break many others, so the loop stops at the first and keeps
        // the output readable.
        if (HasFailure())
            break;
    }
}

// Whatever the bytes, the reader survives, warns at most once, and whenever it drops
// anything the original bytes are kept in the .damaged copy.
TEST_F(SettingsStoreTest, FuzzedFilesNeverBreakTheReader) {
    // A well-formed file for the edits below to start from, so that most of the damaged results
    // get far into the parser rather than failing at the first byte.
    const std::string valid =
        "{\n    \"BGMVolume\": 0.2,\n    \"HasSeenTutorial\": 1,\n    \"LevelCompleted_2\": 1,\n"
        "    \"SFXVolume\": \"Infinity\",\n    \"TutorialShown_intro\": -7\n}\n";
    // Pieces chosen to upset a JSON reader: unbalanced brackets, numbers too large for their type,
    // an escape cut short, half a surrogate pair and a byte that is not valid UTF-8.
    const std::vector<std::string> tokens = {"{",       "}",
                                             "[",       "]",
                                             "\"",      ":",
                                             ",",       "-",
                                             ".",       "e",
                                             "1e999",   "null",
                                             "true",    "\\u",
                                             "\\ud800", "0x1",
                                             "\xff",    "\x00",
                                             "NaN",     "1.5",
                                             "\"k\":",  "9999999999999999999999"};
    std::mt19937 rng(20240611);
    // Gives 0 to n - 1, and 0 for n = 0, which would otherwise divide by zero when the edits have
    // emptied the string.
    auto below = [&](std::size_t n) { return n ? static_cast<std::size_t>(rng() % n) : 0; };
    // One store is opened again for each of the 3000 files, so a repeated Open is tested as well.
    rt::SettingsStore store;
    for (int i = 0; i < 3000; ++i) {
        std::string bytes;
        // Every third case is pure noise of 0 to 199 bytes; the others are the valid file with one
        // to four edits.
        if (i % 3 == 0) {
            bytes.resize(below(200));
            for (char& b : bytes)
                b = static_cast<char>(rng());
        } else {
            bytes = valid;
            for (std::size_t m = 1 + below(4); m > 0; --m) {
                // May equal the size, one past the last byte. That is a legal position for insert
                // and erase but not for overwriting, hence the check in case 0.
                std::size_t at = below(bytes.size() + 1);
                switch (rng() % 4) {
                case 0:
                    if (at < bytes.size())
                        bytes[at] = static_cast<char>(rng());
                    break;
                case 1:
                    // Removes up to 7 bytes; erase stops at the end of the string by itself.
                    bytes.erase(at, below(8));
                    break;
                case 2:
                    // Repeats up to 11 bytes of the text at another place, which can produce
                    // duplicate keys or nested braces.
                    bytes.insert(at, bytes.substr(below(bytes.size()), below(12)));
                    break;
                default:
                    bytes.insert(at, tokens[below(tokens.size())]);
                    break;
                }
            }
        }
        log.Clear();
        RemoveDamagedCopies();
        WriteBytes(file, bytes);
        store.Open(dir.string());
        ASSERT_LE(Warnings(), 1) << "case " << i << "\n" << log.Dump();
        // Either the reader warned and the newest copy equals the input, or it was silent and the
        // file is unchanged. Nothing may be dropped without one of the two.
        if (Warnings() == 1)
            ASSERT_EQ(NewestDamaged(), bytes) << "case " << i;
        else
            ASSERT_EQ(ReadBytes(file), bytes) << "case " << i << ": a clean read leaves the file alone";
    }
}

// A writer killed at random moments, often inside a save, must always leave a file
// holding one complete generation of values, on either write path; a kill loses at
// most the saves not yet written.
TEST_F(SettingsStoreTest, KilledWriterLeavesOldOrNewStateNeverBroken) {
    constexpr int kKeys = 48;
    // Each value is derived from the generation, so a file mixing two saves gives itself away. In
    // generation 3, i5 is 3005 and f32 is 3 + 32/64 = 3.5.
    auto write = [](rt::SettingsStore& store, int generation) {
        store.SetInt("generation", generation);
        for (int k = 0; k < kKeys; ++k) {
            store.SetInt("i" + std::to_string(k), generation * 1000 + k);
            store.SetFloat("f" + std::to_string(k), static_cast<float>(generation) + k / 64.0f);
        }
    };
    {
        rt::SettingsStore store;
        store.Open(dir.string());
        write(store, 0);
        ASSERT_TRUE(SaveNow(store));
    }
    std::mt19937 rng(99);
    // The highest generation seen on disk. It carries over from the background rounds to the
    // inline ones, since both work on the same file.
    int last = 0;
    for (bool background : {true, false}) {
        SCOPED_TRACE(background ? "background writes" : "inline writes");
        const int before = last;
        for (int round = 0; round < 30; ++round) {
            // Only the calling thread exists in a forked child, so the child makes its own store
            // after the fork rather than using one whose writer thread stayed behind in the
            // parent.
            pid_t pid = fork();
            ASSERT_NE(pid, -1);
            if (pid == 0) {
                rt::SettingsStore store;
                store.SetBackgroundWrites(background);
                store.Open(dir.string());
                // Continues from what the last killed writer left, so generations rise over all
                // the rounds.
                int generation = store.GetInt("generation");
                for (int n = 0; n < 100000; ++n) {
                    write(store, ++generation);
                    store.Save();
                }
                // Leaves without running destructors or exit handlers, so the child never goes on
                // with the test program's own work.
                _exit(0);
            }
            // Waits 0 to 14999 microseconds, so kills fall before, inside and after saves.
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 15000)); // a save takes a few ms
            kill(pid, SIGKILL);
            int status = 0;
            // Returns once the child is gone, so nothing writes to the file while it is checked,
            // and no zombie process stays behind.
            waitpid(pid, &status, 0);

            log.Clear();
            rt::SettingsStore store;
            store.Open(dir.string());
            ASSERT_EQ(Warnings(), 0) << "round " << round << "\n" << log.Dump();
            // The default of -1 lies below any value of last, so a missing key fails the next
            // check.
            int generation = store.GetInt("generation", -1);
            ASSERT_GE(generation, last) << "round " << round << ": a finished save was lost";
            for (int k = 0; k < kKeys; ++k) {
                ASSERT_EQ(store.GetInt("i" + std::to_string(k), -1), generation * 1000 + k)
                    << "round " << round;
                ASSERT_EQ(store.GetFloat("f" + std::to_string(k), -1),
                          static_cast<float>(generation) + k / 64.0f)
                    << "round " << round;
            }
            last = generation;
        }
        // A writer killed before its first save would pass the checks above each time. At least
        // one new generation per write path shows that saves did happen.
        EXPECT_GT(last, before) << "the writer never finished a save, so the kills tested nothing";
    }
}

// Holds the writer inside its first write until released, as a slow disk would.
class HeldWriter final {
public:
    // The hook runs after a write has reached the file and blocks there, so the store's writer
    // can't begin another. It captures this, so the store must have no writes left by the time
    // this object is destroyed.
    explicit HeldWriter(rt::SettingsStore& store) {
        store.SetAfterWrite([this](const std::string&) {
            std::unique_lock lock(mutex_);
            ++written_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
        });
    }
    // The count is tested under the lock before waiting, so this returns at once if the write has
    // already happened.
    void WaitForFirstWrite() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return written_ > 0; });
    }
    // The flag stays set, so later writes pass through the hook without stopping.
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    // Guards the count and the flag, which the test's thread and the writer's thread share.
    std::mutex mutex_;
    std::condition_variable changed_;
    int written_ = 0;
    bool released_ = false;
};

// While a write is under way, a drag's saves wait as one, and the newest state is
// the one written next; the caller never waits for the disk.
TEST_F(SettingsStoreTest, SavesMadeDuringAWriteBecomeOneWriteOfTheNewestState) {
    rt::SettingsStore store;
    ASSERT_TRUE(store.backgroundWrites()) << "the default where there are threads";
    store.Open(dir.string());
    HeldWriter held(store);
    store.SetFloat("GlobalBGMVolume", 0);
    store.Save();
    // Without this wait the first save could still be queued when the loop starts and merge with
    // the hundred, and the total would be one write instead of two.
    held.WaitForFirstWrite();
    for (int i = 1; i <= 100; ++i) {
        store.SetFloat("GlobalBGMVolume", i / 100.0f);
        store.SetInt("events", i);
        store.Save(); // returns although the writer is held
    }
    // The held write already counts: its bytes are on disk, and only the hook has not returned.
    EXPECT_EQ(store.writes(), 1u);
    held.Release();
    // Has to come after Release, because the flush waits for a write that the held writer can't
    // start.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.writes(), 2u) << "a hundred saves during one write, written as one";
    rt::SettingsStore reopened;
    reopened.Open(dir.string());
    EXPECT_EQ(reopened.GetFloat("GlobalBGMVolume"), 1.0f);
    EXPECT_EQ(reopened.GetInt("events"), 100);
}

// What is still waiting to be written when the store goes (the game's end, a test's
// teardown) is written first, and the hook hears each write that reached the file.
TEST_F(SettingsStoreTest, PendingSavesAreWrittenBeforeTheStoreGoes) {
    const struct Case {
        const char* name;
        // Takes the pointer itself, not the store, so that a case can destroy the store by
        // resetting it.
        std::function<void(std::unique_ptr<rt::SettingsStore>&)> end;
    } cases[] = {
        {"destroyed", [](auto& store) { store.reset(); }},
        {"closed", [](auto& store) { store->CloseInMemory(); }},
        {"opened elsewhere", [&](auto& store) { store->Open((dir / "elsewhere").string()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        auto store = std::make_unique<rt::SettingsStore>();
        store->Open(dir.string());
        // Atomic because the hook adds to it on the writer's thread while the test reads it on its
        // own.
        std::atomic<int> hooked = 0;
        store->SetAfterWrite([&](const std::string& path) {
            // Also holds for the store opened elsewhere: the waiting saves belong to the old file
            // and must not go to the new one.
            EXPECT_EQ(path, file.string());
            // Keeps the writer busy long enough for later saves to be still waiting when the store
            // is ended.
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a slow disk
            ++hooked;
        });
        for (int i = 1; i <= 3; ++i) {
            store->SetInt("LevelCompleted_" + std::to_string(i), 1);
            store->Save();
        }
        c.end(store);
        // Not three: saves made during a write are merged, so three saves can take fewer writes.
        EXPECT_GE(hooked.load(), 1);
        rt::SettingsStore reopened;
        reopened.Open(dir.string());
        EXPECT_EQ(reopened.GetInt("LevelCompleted_3"), 1);
        // A store that outlived its case drops the hook here, because the hook refers to the
        // counter, which is destroyed before the store.
        if (store)
            store->SetAfterWrite({});
    }
}

// Without threads (a browser build) each save is written before Save returns, on
// the caller's thread, and the hook runs there right after.
TEST_F(SettingsStoreTest, InlineWritesSaveBeforeReturning) {
    rt::SettingsStore store;
    store.SetBackgroundWrites(false);
    store.Open(dir.string());
    std::vector<std::thread::id> hookThreads;
    // No lock is needed around the list as long as the hook runs on this thread, which is what the
    // test goes on to check.
    store.SetAfterWrite([&](const std::string&) { hookThreads.push_back(std::this_thread::get_id()); });
    for (int i = 1; i <= 3; ++i) {
        store.SetInt("count", i);
        ASSERT_TRUE(store.Save());
        // Read straight after Save with no Flush between them. The search text relies on the store
        // writing one space after the colon.
        EXPECT_NE(ReadBytes(file).find("\"count\": " + std::to_string(i)), std::string::npos) << i;
    }
    EXPECT_EQ(store.writes(), 3u);
    EXPECT_EQ(hookThreads, std::vector<std::thread::id>(3, std::this_thread::get_id()));
    // A failed write warns once, as in the background.
    fs::remove_all(dir);
    WriteBytes(dir, "a file where the folder was");
    store.SetInt("count", 4);
    store.Save();
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(hookThreads.size(), 3u) << "the hook hears only writes that reached the file";
    EXPECT_EQ(Warnings(), 1) << log.Dump();
    fs::remove(dir);
    fs::create_directories(dir);
}

TEST_F(SettingsStoreTest, UnwritableFolderWarnsOnceAndKeepsValuesInMemory) {
    // No folder can be made beneath a regular file, not even by root, so this case fails for any
    // user.
    WriteBytes(dir / "plain-file", "x");
    struct Case {
        const char* name;
        fs::path folder;
        bool limitFileSize; // writes beyond a few bytes fail (even as root)
    };
    const Case cases[] = {
        {"folder under a regular file", dir / "plain-file" / "data", false},
        {"file size limit", dir / "limited", true},
    };
    for (const Case& c : cases) {
        log.Clear();
        const fs::path path = c.folder / rt::SettingsStore::kFileName;
        // The limit holds for the whole process, so the old one is kept here and restored before
        // the results are examined.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        if (c.limitFileSize) {
            fs::create_directories(c.folder);
            // 11 bytes, so it fits under the limit of 16 set below; it is written first all the
            // same, as the old state that a failed save must not harm.
            WriteBytes(path, "{\"kept\": 7}");
            // By default this signal ends the process when a write passes the limit. Ignored, it
            // lets the write fail with an error that the store can handle.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = saved;
            // Only the soft limit is lowered. The hard limit stays, so the old value can be
            // restored without special rights.
            small.rlim_cur = 16;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        rt::SettingsStore store;
        store.Open(c.folder.string());
        // Three failed saves must still give one warning in total, with the latest values readable
        // from memory.
        for (int i = 1; i <= 3; ++i) {
            store.SetInt("count", i);
            store.SetFloat("volume", i * 0.25f);
            EXPECT_FALSE(SaveNow(store)) << c.name;
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, SIG_DFL);
        EXPECT_FALSE(store.persistent()) << c.name;
        EXPECT_EQ(Warnings(), 1) << c.name << "\n" << log.Dump();
        EXPECT_EQ(store.GetInt("count"), 3) << c.name;
        EXPECT_EQ(store.GetFloat("volume"), 0.75f) << c.name;
        if (c.limitFileSize) {
            EXPECT_EQ(store.GetInt("kept"), 7);
            EXPECT_EQ(ReadBytes(path), "{\"kept\": 7}") << "a failed save leaves the old file alone";
            // A save that failed halfway must not leave its temporary file behind.
            for (const auto& e : fs::directory_iterator(c.folder))
                EXPECT_EQ(e.path().filename().string().find(rt::SettingsStore::kTempSuffix),
                          std::string::npos)
                    << "the failed temporary file is gone: " << e.path();
            // The changes of the saves that failed go to disk with the next one that works.
            store.SetInt("later", 1);
            ASSERT_TRUE(SaveNow(store));
            rt::SettingsStore reopened;
            reopened.Open(c.folder.string());
            EXPECT_EQ(reopened.GetInt("count"), 3);
            EXPECT_EQ(reopened.GetFloat("volume"), 0.75f);
            EXPECT_EQ(reopened.GetInt("kept"), 7);
            EXPECT_EQ(reopened.GetInt("later"), 1);
        }
    }
}

// Two runs of the game on one folder, as two stores: each save merges only what its
// store changed into the file, so the other's keys stay; a delete-all clears the file.
TEST_F(SettingsStoreTest, TwoStoresOnOneFolderKeepEachOthersKeys) {
    using Step = std::function<void(rt::SettingsStore & a, rt::SettingsStore & b)>;
    struct Case {
        const char* name;
        Step steps;
        std::vector<std::pair<std::string, int>> file; // every key left and its value
    };
    // Each case starts with LevelCompleted_1 = 1 in the file and both stores open on it. Neither
    // store is told of the other's later saves, so a store that wrote out all it held in memory
    // would bring back old values or drop new ones.
    const Case cases[] = {
        {"each sets its own keys",
         [](auto& a, auto& b) {
             a.SetInt("LevelCompleted_2", 1);
             SaveNow(a);
             b.SetInt("Option_SizeCue", 1);
             SaveNow(b);
             b.SetInt("Option_SizeCue", 0);
             SaveNow(b);
         },
         {{"LevelCompleted_1", 1}, {"LevelCompleted_2", 1}, {"Option_SizeCue", 0}}},
        {"a delete goes to the file, the other keys stay",
         [](auto& a, auto& b) {
             b.SetInt("Option_SizeCue", 1);
             SaveNow(b);
             a.DeleteKey("LevelCompleted_1");
             SaveNow(a);
         },
         {{"Option_SizeCue", 1}}},
        {"a delete-all clears what the other wrote before, not after",
         [](auto& a, auto& b) {
             // Traced: b's Option_Forgiving is on disk when a's delete-all clears the file and
             // leaves only HasSeenTutorial. Then b writes just its new change, Option_SizeCue, and
             // the key it had already saved does not come back.
             b.SetInt("Option_Forgiving", 1);
             SaveNow(b);
             a.SetInt("doomed", 1);
             a.DeleteAll();
             a.SetInt("HasSeenTutorial", 1);
             SaveNow(a);
             b.SetInt("Option_SizeCue", 1);
             SaveNow(b);
         },
         {{"HasSeenTutorial", 1}, {"Option_SizeCue", 1}}},
        {"the same key: the later save wins",
         [](auto& a, auto& b) {
             // Here a sets its value first but saves last, so 5 replaces 6: the order of the saves
             // decides, not the order of the sets.
             a.SetInt("LevelCompleted_1", 5);
             b.SetInt("LevelCompleted_1", 6);
             SaveNow(b);
             SaveNow(a);
         },
         {{"LevelCompleted_1", 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(file, "{\"LevelCompleted_1\": 1}");
        rt::SettingsStore a, b;
        a.Open(dir.string());
        // Both are opened before any step runs, so each begins with the same view of the file.
        b.Open(dir.string());
        c.steps(a, b);
        ASSERT_TRUE(a.Flush() && b.Flush());
        rt::SettingsStore reopened;
        reopened.Open(dir.string());
        std::vector<std::pair<std::string, int>> found;
        // Asks only for the expected keys, with -1 for a missing one. Keys that should be gone are
        // caught by the count below.
        for (const auto& [key, value] : c.file)
            found.emplace_back(key, reopened.GetInt(key, -1));
        EXPECT_EQ(found, c.file);
        const std::string bytes = ReadBytes(file);
        // The file is one flat object whose keys and values contain no colon, so colons count
        // entries. One more than expected means a key stayed that should have been removed.
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ':'), static_cast<long>(c.file.size())) << bytes;
    }
}

// Something planted where a fixed temporary name would be is neither followed nor
// reused: the save goes to a fresh file of its own and renames that.
TEST_F(SettingsStoreTest, SaveNeverWritesThroughAPlantedTemporaryFile) {
    // The name a store would use if its temporary name were just the settings name plus the
    // suffix.
    const fs::path oldTemp = file.string() + rt::SettingsStore::kTempSuffix;
    const fs::path victim = dir / "victim";
    struct Case {
        const char* name;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"link to another file", [&] { fs::create_symlink(victim, oldTemp); }},
        {"dangling link", [&] { fs::create_symlink(dir / "nowhere", oldTemp); }},
        {"plain file", [&] { WriteBytes(oldTemp, "left over"); }},
        {"folder", [&] { fs::create_directories(oldTemp / "inside"); }},
    };
    for (const Case& c : cases) {
        // Removes a planted link itself, not what it points to.
        fs::remove_all(oldTemp);
        fs::remove_all(file);
        WriteBytes(victim, "not yours");
        c.plant();
        // symlink_status looks at the link, where status would follow it and report the target, or
        // nothing for the dangling one.
        const auto plantedType = fs::symlink_status(oldTemp).type();
        log.Clear();
        rt::SettingsStore store;
        store.Open(dir.string());
        store.SetInt("level", 4);
        ASSERT_TRUE(SaveNow(store)) << c.name << "\n" << log.Dump();
        EXPECT_EQ(ReadBytes(victim), "not yours") << c.name;
        // Had a planted link been renamed into place, the settings name would now be a link.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)))
            << c.name << ": the store is a file of its own";
        EXPECT_EQ(fs::symlink_status(oldTemp).type(), plantedType) << c.name << ": what was planted stays";
        // The save may leave only the settings file and the lock file beside what the test put
        // there. A leftover temporary file fails here, and so does "nowhere", which would appear
        // if the dangling link had been followed.
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "victim" || e.path() == file || e.path() == oldTemp ||
                        e.path() == file.string() + rt::SettingsStore::kLockSuffix)
                << c.name << ": " << name;
        }
        rt::SettingsStore reopened;
        reopened.Open(dir.string());
        EXPECT_EQ(reopened.GetInt("level"), 4) << c.name;
    }
}

// Runs without the fixture, so it makes and removes a folder of its own. Creation has to fail if
// anything bears the name, even a link to nothing, and must leave both the link and its target as
// they were.
TEST(AtomicFileTest, ExclusiveCreateRefusesEveryExistingName) {
    std::string pattern = (fs::temp_directory_path() / "fish-atomic-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    WriteBytes(dir / "victim", "not yours");
    fs::create_symlink(dir / "victim", dir / "link");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    std::string error;
    for (const char* name : {"victim", "link", "dangling"}) {
        EXPECT_FALSE(rt::CreateFileExclusively((dir / name).string(), "new", error)) << name;
        // The string is reused for all three names, so a message left over from the name before
        // would fail this check.
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    EXPECT_FALSE(fs::exists(dir / "nowhere")) << "a dangling link is not followed either";
    EXPECT_EQ(ReadBytes(dir / "victim"), "not yours");
    EXPECT_TRUE(rt::CreateFileExclusively((dir / "fresh").string(), "new", error));
    EXPECT_EQ(ReadBytes(dir / "fresh"), "new");
    // The rename reports failure as an errno value instead of replacing the target.
    EXPECT_EQ(rt::RenameWithoutReplacing((dir / "fresh").string(), (dir / "victim").string()), EEXIST);
    EXPECT_EQ(ReadBytes(dir / "victim"), "not yours");
    fs::remove_all(dir);
}

TEST_F(SettingsStoreTest, LeftoversOfAKilledSaveAreRemovedOnceStale) {
    // A temporary name is the settings name, the suffix, a dash and ten characters. "short" has
    // only five, so it must stay however old it is.
    const std::string prefix = file.string() + rt::SettingsStore::kTempSuffix + "-";
    const fs::path stale = prefix + "AAAAAAAAAA";
    const fs::path fresh = prefix + "BBBBBBBBBB";
    const fs::path staleLink = prefix + "CCCCCCCCCC";
    const fs::path notOurs = prefix + "short";
    WriteBytes(dir / "victim", "not yours");
    for (const auto& path : {stale, fresh, notOurs})
        WriteBytes(path, "{\"half\": ");
    fs::create_symlink(dir / "victim", staleLink);
    // Made with the file system's clock because last_write_time takes that clock's time points.
    // Five minutes back counts as stale, while the fresh file keeps its present time.
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    fs::last_write_time(stale, old);
    fs::last_write_time(notOurs, old);
    rt::SettingsStore store;
    // Opening alone does the clearing; no save is needed.
    store.Open(dir.string());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh)) << "maybe a save in flight in another run";
    EXPECT_TRUE(fs::is_symlink(staleLink)) << "links are never ours";
    EXPECT_TRUE(fs::exists(notOurs)) << "not a name the store makes";
    EXPECT_EQ(ReadBytes(dir / "victim"), "not yours");
}

// Runs as an ordinary user while it lives, so that file permissions hold in a test run as root.
class AsOrdinaryUser final {
public:
    // Changes only the effective user, so the process keeps the right to become root again. If the
    // test does not run as root, nothing changes. The switch affects file access in the whole
    // process, so objects of this class should live briefly.
    AsOrdinaryUser() : root_(geteuid() == 0) {
        if (root_) {
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    ~AsOrdinaryUser() {
        if (root_) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

private:
    // Whether the process was root at the start. The destructor can't ask again, because by then
    // geteuid gives the ordinary user.
    bool root_;
};

TEST_F(SettingsStoreTest, DamagedAndUnreadableFiles) {
    const std::string numbered = file.string() + rt::SettingsStore::kDamagedSuffix + ".";
    struct Case {
        const char* name;
        std::string bytes;             // what the settings file holds
        std::function<void()> before;  // more set-up, after the file is written
        std::vector<std::string> kept; // integer keys read anyway (each holds 3)
        const char* mentions;          // in the warning
        bool leftInPlace;              // not damaged: left alone, never saved over
        const char* copyName;          // the damaged copy's number
    };
    // The largest float is about 3.4e38, so 1e39 and 1E+39 are valid JSON but don't fit. Where the
    // warning lists several keys they are in alphabetical order, "huge" before "small", not in
    // file order.
    const Case cases[] = {
        {"float above the range",
         "{\"level\": 3, \"big\": 1e39, \"volume\": 0.5}",
         {},
         {"level"},
         "\"big\"",
         false,
         "1"},
        {"float below the range",
         "{\"small\": -1e400, \"level\": 3, \"huge\": 1.5e999999}",
         {},
         {"level"},
         "\"huge\", \"small\"",
         false,
         "1"},
        {"out of range beside a wrong type",
         "{\"s\": \"text\", \"level\": 3, \"x\": 1E+39}",
         {},
         {"level"},
         "outside the float range (\"x\")",
         false,
         "1"},
        {"second damage",
         "{\"level\": ",
         [&] { WriteBytes(numbered + "1", "first damage"); },
         {},
         "not valid JSON",
         false,
         "2"},
        {"damaged name taken by folders",
         "{broken",
         [&] {
             // Folders take both the first numbered name and the name without a number, so the
             // copy has to go to number 2.
             fs::create_directories(numbered + "1");
             fs::create_directories(file.string() + rt::SettingsStore::kDamagedSuffix);
         },
         {},
         "not valid JSON",
         false,
         "2"},
        {"unreadable",
         "{\"level\": 3}",
         [&] { fs::permissions(file, fs::perms::none); },
         {},
         "cannot be read",
         true,
         nullptr},
        {"a folder in the file's place",
         "",
         [&] {
             fs::remove(file);
             fs::create_directories(file / "inside");
         },
         {},
         "not a regular file",
         true,
         nullptr},
    };
    // Without this, a test run as root would own the folder alone, and the ordinary user could not
    // create or rename files in it.
    fs::permissions(dir, fs::perms::all); // the ordinary user works in it too
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove_all(e.path());
        WriteBytes(file, c.bytes);
        if (c.before)
            c.before();
        log.Clear();
        rt::SettingsStore store;
        {
            // Opening and saving happen as the ordinary user, since root could read the file whose
            // permissions were taken away. The checks after this scope run as the original user
            // again.
            AsOrdinaryUser user;
            store.Open(dir.string());
            ExpectOneWarningNamingFile(c.name);
            for (const auto& line : log.lines())
                EXPECT_NE(line.text.find(c.mentions), std::string::npos) << line.text;
            for (const auto& key : c.kept)
                EXPECT_EQ(store.GetInt(key), 3) << key;
            store.SetInt("after", 1);
            // Saving works just when the bad content could be set aside. A file left in place
            // blocks it, because a save would destroy contents that were never read.
            EXPECT_EQ(SaveNow(store), !c.leftInPlace);
            EXPECT_EQ(store.persistent(), !c.leftInPlace);
        }
        if (c.leftInPlace) {
            EXPECT_TRUE(DamagedCopies().empty());
            EXPECT_EQ(store.GetInt("after"), 1) << "the game goes on in memory";
            // In the folder case there are no bytes to compare.
            if (fs::is_regular_file(file)) {
                // Gives the owner access again; otherwise a test not run as root could not read
                // the file for the comparison.
                fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
                EXPECT_EQ(ReadBytes(file), c.bytes) << "never saved over";
            }
            continue;
        }
        EXPECT_EQ(ReadBytes(numbered + c.copyName), c.bytes) << "kept under a name of its own";
        if (std::string(c.name) == "second damage") {
            EXPECT_EQ(ReadBytes(numbered + "1"), "first damage") << "the earlier copy is not overwritten";
        }
        if (std::string(c.name) == "damaged name taken by folders") {
            EXPECT_TRUE(fs::is_directory(numbered + "1"));
        }
        rt::SettingsStore reopened;
        reopened.Open(dir.string());
        EXPECT_EQ(reopened.GetInt("after"), 1);
        // The store set only "after", so finding these keys shows that the values rescued from the
        // damaged file are in the new one too.
        for (const auto& key : c.kept)
            EXPECT_EQ(reopened.GetInt(key), 3) << key;
        EXPECT_EQ(ReadBytes(numbered + c.copyName), c.bytes) << "the save did not touch the copy";
    }
}

TEST_F(SettingsStoreTest, RepeatedDamageKeepsTheNewestCopies) {
    for (int i = 1; i <= 8; ++i) {
        WriteBytes(file, "damage " + std::to_string(i));
        rt::SettingsStore store;
        store.Open(dir.string());
        // Checked after each round, so dropping old copies can't have removed the one just made.
        EXPECT_EQ(NewestDamaged(), "damage " + std::to_string(i));
    }
    auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), rt::SettingsStore::kKeptDamagedCopies);
    // After eight damaged files the copies left are 4 to 8, the newest five. The first number, 4,
    // follows from the number of copies kept and has to change with it.
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(ReadBytes(copies[i]), "damage " + std::to_string(4 + i));
}

// A store that was never opened has no file, so Save returns false. That is no fault, and so it
// gives no warning.
TEST_F(SettingsStoreTest, SaveBeforeOpenStaysInMemoryQuietly) {
    rt::SettingsStore store;
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(SettingsStoreTest, DefaultFolderFollowsEnvironment) {
    const char* old = std::getenv("FISH_DATA_DIR");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer serves
    // only to tell a variable that was unset from one that was set but empty.
    const std::string saved = old ? old : "";
    setenv("FISH_DATA_DIR", dir.c_str(), 1);
    EXPECT_EQ(rt::SettingsStore::DefaultFolder(), dir.string());
    if (old)
        setenv("FISH_DATA_DIR", saved.c_str(), 1);
    else
        unsetenv("FISH_DATA_DIR");
}

} // namespace
