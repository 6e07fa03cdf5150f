// Ctrl-C and SIGTERM end a headless run of the game within moments, as a quit would:
// the save still on its way to the disk is written, then the run ends by the signal.
#include "Runtime/Core/FileLock.h"
#include "Runtime/Core/SettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

bool FileHas(const fs::path& path, const std::string& text) {
    std::ifstream in(path);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
}

// Waits up to a deadline for the process to end; its wait status, or -1.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for(5ms);
    }
    return status;
}

TEST(StopSignal, AHeadlessRunEndsPromptlyAndWritesItsPendingSave) {
    for (int signal : {SIGTERM, SIGINT}) {
        const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
        SCOPED_TRACE(name);
        const fs::path dir = fs::temp_directory_path() / ("fishgame-signal-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path log = dir / "log.txt", settings = dir / rt::SettingsStore::kFileName;
        // Holding the store's lock keeps the run's first save waiting, as a slow disk would.
        auto lock = std::make_unique<rt::FileLock>(settings.string() + rt::SettingsStore::kLockSuffix, 0);
        ASSERT_TRUE(lock->held()) << lock->error();
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            execl(FISHGAME_PATH, FISHGAME_PATH, "--headless", "--scene", "1-1", "--size", "320x180",
                  "--frames", "100000000", "--data-dir", dir.c_str(), "--log-file", log.c_str(), nullptr);
            _exit(127);
        }
        // The volumes are saved as the level starts; then the run goes on for hours.
        const auto started = std::chrono::steady_clock::now();
        while (!FileHas(log, "GlobalVolumeManager: 找到") && std::chrono::steady_clock::now() - started < 60s)
            std::this_thread::sleep_for(5ms);
        std::this_thread::sleep_for(100ms);
        kill(pid, signal);
        std::this_thread::sleep_for(200ms);
        EXPECT_FALSE(fs::exists(settings)) << "the save was to be still pending";
        lock.reset();
        const int status = WaitFor(pid, 10s);
        if (status == -1) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            FAIL() << "the run did not stop";
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
        EXPECT_TRUE(FileHas(log, "Application: stopped by " + name));
        rt::SettingsStore store;
        store.Open(dir.string());
        EXPECT_EQ(store.GetFloat("BGMVolume", -1), 1.0f) << "the pending save is written";
        fs::remove_all(dir);
    }
}

} // namespace
