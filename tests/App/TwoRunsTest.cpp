// Two runs of the game on one data folder, as two processes (tests/peer/SettingsPeer):
// what one saves, the other's saves do not erase, and a clear-all clears the file.
#include "Runtime/Core/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One settings peer, with its standard input and output on pipes.
class Peer final {
public:
    Peer(const fs::path& folder, bool inlineWrites) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            execl(SETTINGS_PEER_PATH, SETTINGS_PEER_PATH, folder.c_str(), inlineWrites ? "--inline" : nullptr,
                  nullptr);
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~Peer() {
        if (to_)
            std::fclose(to_); // end of input: the peer flushes and exits
        if (from_)
            std::fclose(from_);
        if (pid_ > 0)
            waitpid(pid_, nullptr, 0);
    }
    // Sends a command without waiting for its answer.
    void Send(const std::string& command) {
        std::fprintf(to_, "%s\n", command.c_str());
        std::fflush(to_);
        ++unanswered_;
    }
    // Every answer still due; false unless each is "ok".
    bool Wait() {
        bool ok = true;
        char line[256];
        for (; unanswered_ > 0; --unanswered_)
            ok = std::fgets(line, sizeof line, from_) && std::string(line) == "ok\n" && ok;
        return ok;
    }

private:
    pid_t pid_ = -1;
    std::FILE* to_ = nullptr;
    std::FILE* from_ = nullptr;
    int unanswered_ = 0;
};

struct Step {
    char peer;           // 'A' or 'B'
    std::string command; // see SettingsPeer.cpp
    bool together;       // sent while the next step runs: its answer is awaited after that one's
};

struct Case {
    const char* name;
    bool inlineWrites; // every save its own write: the two runs meet at the file as often as they can
    std::vector<Step> steps;
    std::vector<std::string> kept; // keys that must be in the file afterwards
    std::vector<std::string> gone; // and keys that must not
    float musicVolume;             // "GlobalBGMVolume" afterwards
};

std::vector<std::string> Levels(int from, int to) {
    std::vector<std::string> keys;
    for (int level = from; level <= to; ++level)
        keys.push_back("LevelCompleted_" + std::to_string(level));
    return keys;
}

TEST(TwoRuns, NeitherErasesTheOthersSaves) {
    const std::vector<std::string> racedLevels = Levels(2, 31);
    std::vector<std::string> racedKept = racedLevels;
    racedKept.push_back("LevelCompleted_1");
    const Case cases[] = {
        {"one completes a level while the other drags a slider",
         false,
         {{'B', "drag 0.3", false}, {'A', "complete 2", false}, {'B', "drag 0.6", false}},
         {"LevelCompleted_1", "LevelCompleted_2", "HasSeenTutorial", "GlobalSFXVolume", "BGMVolume"},
         {},
         0.6f},
        {"both at once: levels one by one against a long drag",
         true,
         {{'A', "levels 2 31", true}, {'B', "drags 300", false}},
         racedKept,
         {},
         1.0f},
        {"one clears all data while the other changes an option",
         false,
         {{'B', "option forgiving 1", false},
          {'B', "complete 3", false},
          {'A', "reset", false},
          {'B', "option sizecue 1", false}},
         {"Option_SizeCue"},
         {"LevelCompleted_1", "LevelCompleted_3", "Option_Forgiving", "HasSeenTutorial", "BGMVolume"},
         -1.0f},
    };
    const fs::path folder = fs::temp_directory_path() / ("fishgame-two-runs-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / rt::SettingsStore::kFileName)
            << "{\"HasSeenTutorial\": 1, \"LevelCompleted_1\": 1, \"GlobalBGMVolume\": 0.5}";
        {
            Peer a(folder, c.inlineWrites), b(folder, c.inlineWrites);
            for (const Step& step : c.steps) {
                Peer& peer = step.peer == 'A' ? a : b;
                peer.Send(step.command);
                if (!step.together) {
                    ASSERT_TRUE(a.Wait() && b.Wait()) << step.command;
                }
            }
        }
        rt::SettingsStore file;
        file.Open(folder.string());
        for (const std::string& key : c.kept)
            EXPECT_TRUE(file.HasKey(key)) << key;
        for (const std::string& key : c.gone)
            EXPECT_FALSE(file.HasKey(key)) << key;
        EXPECT_EQ(file.GetFloat("GlobalBGMVolume", -1), c.musicVolume);
    }
    fs::remove_all(folder);
}

} // namespace
