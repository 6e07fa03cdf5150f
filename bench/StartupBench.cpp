// Process start to the first frame of "1-1", headless, with its breakdown: each
// run is a fresh child process (start-up caches nothing across runs), started by
// this program, which notes the time just before the start and prints the
// medians of every figure over the runs.
//
// Figures (milliseconds from the child's start unless said otherwise):
//   main      the child reaches main() (loading the program and its libraries)
//   setup     content registered, worker threads started, headless host made
//   built     the scene "1-1" built (creation callbacks, scene-loaded notification)
//   first     the first frame drawn: the start-up figure
//   pictures  of the above, main-thread time painting or waiting for pictures
//   sounds    of the above, main-thread time synthesising or waiting for sounds
//   cpu       processor time of every thread up to the first frame: the work, which
//             a shared or small machine feels whatever the threads overlap
//   main_cpu  of that, the main thread's
//   eager     for comparison: every picture and sound made one after another
//             on one thread, as start-up used to (in one extra run)
#include "Content/Art/GameArt.h"
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Content/Sounds/GameSounds.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Platform/HeadlessDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double ClockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double NowMs() { return ClockMs(CLOCK_MONOTONIC); }

int Child(double startMs, bool eager) {
    double mainMs = NowMs() - startMs;
    rt::Log::SetConsoleEnabled(false);
    auto& settings = rt::SettingsStore::Instance();
    settings.CloseInMemory();
    settings.SetInt("HasSeenTutorial", 1);
    game::ControlSettings::Set(game::ControlMode::Pointer);
    if (eager) {
        double t0 = NowMs();
        game::GameArt::GenerateAll();
        double t1 = NowMs();
        game::GameSounds::GenerateAll();
        std::printf("eager_pictures %.2f\neager_sounds %.2f\n", t1 - t0, NowMs() - t1);
        return 0;
    }
    game::GameContent::Preload("1-1"); // as main() does, first
    game::GameContent::Register();
    rt::HeadlessDriver driver({.timeStep = 1.0f / 60.0f, .seed = 1, .render = true});
    double setupMs = NowMs() - startMs;
    driver.Load("1-1");
    double builtMs = NowMs() - startMs;
    driver.Step(1);
    double firstMs = NowMs() - startMs;
    const double cpuMs = ClockMs(CLOCK_PROCESS_CPUTIME_ID), mainCpuMs = ClockMs(CLOCK_THREAD_CPUTIME_ID);
    std::printf(
        "main %.2f\nsetup %.2f\nbuilt %.2f\nfirst %.2f\npictures %.2f\nsounds %.2f\ncpu %.2f\nmain_cpu "
        "%.2f\n",
        mainMs, setupMs, builtMs, firstMs, game::GameArt::LookupSeconds() * 1e3,
        game::GameSounds::LookupSeconds() * 1e3, cpuMs, mainCpuMs);
    std::fflush(stdout);
    std::_Exit(0); // the figures are out; do not wait for the prefetch still running
}

// Runs this program as a child and reads its "name value" lines.
std::map<std::string, double> RunChild(const char* self, bool eager) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    double start = NowMs();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        std::string at = std::to_string(start);
        execl(self, self, eager ? "--eager" : "--child", at.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(fds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::map<std::string, double> figures;
    char name[64];
    double value = 0;
    for (const char* p = text.c_str(); std::sscanf(p, "%63s %lf", name, &value) == 2;) {
        figures[name] = value;
        p = std::strchr(p, '\n');
        if (!p)
            break;
        ++p;
    }
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && (std::strcmp(argv[1], "--child") == 0 || std::strcmp(argv[1], "--eager") == 0))
        return Child(std::atof(argv[2]), std::strcmp(argv[1], "--eager") == 0);
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    // As headless runs of the game do: no display and no sound card needed.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::map<std::string, std::vector<double>> all;
    RunChild("/proc/self/exe", false); // warm-up: files in the page cache
    for (int i = 0; i < runs; ++i)
        for (auto& [name, value] : RunChild("/proc/self/exe", false))
            all[name].push_back(value);
    for (auto& [name, value] : RunChild("/proc/self/exe", true))
        all[name].push_back(value);
    std::printf("Start-up of \"1-1\", headless, median of %d runs (ms)\n", runs);
    for (const char* name : {"main", "setup", "built", "first", "pictures", "sounds", "cpu", "main_cpu",
                             "eager_pictures", "eager_sounds"}) {
        auto& v = all[name];
        if (v.empty())
            continue;
        std::sort(v.begin(), v.end());
        std::printf("  %-15s %8.1f   (min %.1f, max %.1f)\n", name, v[v.size() / 2], v.front(), v.back());
    }
    return 0;
}
