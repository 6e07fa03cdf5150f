// Level "1-1" in a window beside the same frames headless, in one process: the
// processor time a frame costs each way (every thread of this process, drawing and
// presenting included; what the display server does with a presented frame is its
// own process's work), and whether the window shows the headless pictures pixel for
// pixel. Needs a display (run it under Xvfb on a machine without one); the window
// takes the renderer Window chooses (FISH_RENDERER=surface or =accelerated forces
// one).
//
//   WindowBench [frames] [WxH ...]     default: 600 timed frames, 1280x720 and 2400x1080
//
// Both runs step the level at 1/60 s from the same seed, after 300 frames of
// warming up (the enter fade, pictures being made), and compare the screen every
// 60th frame. Frames are not paced: `fps_possible` is what the window's work would
// allow.
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Platform/Screenshot.h"
#include "Runtime/Platform/Window.h"
#include "Runtime/Render/Renderer.h"
#include "Runtime/Render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWarmUp = 300;
constexpr int kCompareEvery = 60;

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Run {
    double cpuMs = 0, wallMs = 0; // per timed frame
    std::vector<std::shared_ptr<rt::Texture>> shots;
    std::string renderer;
};

void FreshSettings() {
    auto& settings = rt::SettingsStore::Instance();
    settings.CloseInMemory();
    settings.DeleteAll();
    settings.SetInt("HasSeenTutorial", 1);
    game::ControlSettings::Set(game::ControlMode::Pointer);
}

// window null: headless.
Run Play(int width, int height, int frames, rt::Window* window) {
    FreshSettings();
    Run run;
    rt::HeadlessDriver driver({.seed = 5, .screenWidth = width, .screenHeight = height, .render = !window});
    if (window) {
        driver.host().Module<rt::Renderer>().Attach(window->sdl(), window->surface());
        run.renderer = window->rendererName();
    } else {
        run.renderer = "headless";
    }
    driver.Load("1-1");
    SDL_Renderer* sdl = driver.host().Module<rt::Renderer>().sdl();
    auto frame = [&] {
        driver.Step(1);
        if (window) {
            window->Present();
            SDL_PumpEvents();
        }
    };
    for (int i = 0; i < kWarmUp; ++i)
        frame();
    const double cpu0 = ProcessCpuMs();
    const auto wall0 = std::chrono::steady_clock::now();
    double outside = 0; // the comparisons' captures, not the frames' work
    for (int i = 1; i <= frames; ++i) {
        frame();
        if (i % kCompareEvery == 0 && sdl) {
            const double c = ProcessCpuMs();
            run.shots.push_back(rt::Screenshot::Capture(*sdl));
            outside += ProcessCpuMs() - c;
        }
    }
    run.cpuMs = (ProcessCpuMs() - cpu0 - outside) / frames;
    run.wallMs =
        (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count() -
         outside) /
        frames;
    driver.host().Module<rt::Renderer>().Detach();
    return run;
}

// The largest difference of one channel over every compared frame, and how many
// pixels differ at all.
void Compare(const Run& a, const Run& b, int& maxDiff, long& pixels) {
    maxDiff = 0;
    pixels = 0;
    for (std::size_t i = 0; i < std::min(a.shots.size(), b.shots.size()); ++i) {
        if (!a.shots[i] || !b.shots[i] || a.shots[i]->width() != b.shots[i]->width() ||
            a.shots[i]->height() != b.shots[i]->height()) {
            maxDiff = 256;
            return;
        }
        const auto& pa = a.shots[i]->pixels32();
        const auto& pb = b.shots[i]->pixels32();
        for (std::size_t p = 0; p < pa.size(); ++p) {
            // The window's surface has no alpha channel: colours only.
            const int d = std::max(
                {std::abs(pa[p].r - pb[p].r), std::abs(pa[p].g - pb[p].g), std::abs(pa[p].b - pb[p].b)});
            maxDiff = std::max(maxDiff, d);
            pixels += d > 0;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    int frames = 600;
    std::vector<std::pair<int, int>> sizes;
    for (int i = 1; i < argc; ++i) {
        int w = 0, h = 0;
        if (std::sscanf(argv[i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
            sizes.emplace_back(w, h);
        else if (std::atoi(argv[i]) > 0)
            frames = std::atoi(argv[i]);
    }
    if (sizes.empty())
        sizes = {{1280, 720}, {2400, 1080}};
    setenv("SDL_AUDIODRIVER", "dummy", 0); // no sound device wanted
    rt::Log::SetConsoleEnabled(false);
    game::GameContent::Register();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::printf("no display: %s\n", SDL_GetError());
        return 0;
    }
    std::printf("%-10s %-10s %12s %12s %8s %13s %9s %14s\n", "size", "renderer", "window_cpu", "headless_cpu",
                "ratio", "fps_possible", "max_diff", "pixels_differ");
    for (auto [w, h] : sizes) {
        const Run headless = Play(w, h, frames, nullptr);
        Run windowed;
        {
            rt::Window window({.title = "WindowBench", .width = w, .height = h, .vsync = false});
            if (!window.ok()) {
                std::printf("no window: %s\n", window.error().c_str());
                return 0;
            }
            int dw = 0, dh = 0;
            window.DrawableSize(dw, dh);
            if (dw != w || dh != h) {
                std::printf("the window is %dx%d, not %dx%d (a screen too small?)\n", dw, dh, w, h);
                continue;
            }
            windowed = Play(w, h, frames, &window);
        }
        int maxDiff = 0;
        long pixels = 0;
        Compare(headless, windowed, maxDiff, pixels);
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", w, h);
        std::printf("%-10s %-10s %9.2f ms %9.2f ms %8.2f %13.0f %9d %14ld\n", size, windowed.renderer.c_str(),
                    windowed.cpuMs, headless.cpuMs, headless.cpuMs > 0 ? windowed.cpuMs / headless.cpuMs : 0,
                    windowed.wallMs > 0 ? 1000 / windowed.wallMs : 0, maxDiff, pixels);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}
