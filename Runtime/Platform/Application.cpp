#include "Runtime/Platform/Application.h"

#include "Runtime/Audio/AudioMixer.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Threads.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Core/WorkerPool.h"
#include "Runtime/Input/InputModule.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Platform/DebugOverlay.h"
#include "Runtime/Platform/DeviceRumble.h"
#include "Runtime/Platform/EventPump.h"
#include "Runtime/Platform/GamepadPump.h"
#include "Runtime/Platform/HeadlessScreen.h"
#include "Runtime/Platform/LetterboxScreen.h"
#include "Runtime/Platform/Screenshot.h"
#include "Runtime/Platform/StopSignals.h"
#include "Runtime/Platform/WebPage.h"
#include "Runtime/Platform/Window.h"
#include "Runtime/Render/Renderer.h"
#include "Runtime/UI/UISystem.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <thread>

namespace rt {

namespace {

std::string gNoDisplay;

// Looks only at environment variables, so it can run before SDL starts. The reason is written only
// when the answer is true.
bool NoDisplayReason(std::string& why) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::string_view d = driver ? driver : "";
    if (d == "dummy" || d == "offscreen") {
        why = "SDL_VIDEODRIVER is " + std::string(d) + ", which shows nothing";
        return true;
    }
#if defined(__linux__) || defined(__FreeBSD__)
    // A driver named explicitly skips this test, as it may need neither variable.
    if (d.empty() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return true;
    }
#endif
    return false;
}

// A player's screenshot goes to "screenshots" in the data folder, beside the
// settings, wherever the game was started from.
std::string F12Path(long frame) {
    // The stamp takes fifteen characters and a terminator, so it fits.
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string& settings = SettingsStore::Instance().filePath();
    // Without a settings file the folder is relative to the working directory.
    const std::filesystem::path folder = settings.empty()
                                             ? std::filesystem::path("screenshots")
                                             : std::filesystem::path(settings).parent_path() / "screenshots";
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(folder, ec);
    // If no absolute path can be made, the relative one serves. The frame number keeps two shots
    // within one second apart.
    return ((ec ? folder : full) / (std::string("shot-") + stamp + "-" + std::to_string(frame) + ".png"))
        .string();
}

// What both loops share: numbering, callbacks, screenshots.
class Loop final {
public:
    // Keeps references only: options, host and SDL renderer must outlive the loop.
    Loop(const AppOptions& o, Host& host, SDL_Renderer& sdl) : o_(o), host_(host), sdl_(sdl) {}

    bool Done() const {
        return (o_.frames > 0 && frame_ >= o_.frames) || host_.quitRequested() || StopSignals::received();
    }
    // Says why a run ends early on a signal.
    void TellSignal() const {
        if (int signal = StopSignals::received())
            Log::Info("Application: stopped by {0} after frame {1}", signal == SIGINT ? "SIGINT" : "SIGTERM",
                      frame_);
    }
    // One displayed frame: beforeFrame, then its host frames (false: beforeFrame said
    // stop). beforeSteps hears the game time they will take, before they run.
    bool Frame(float step, const std::function<void(float seconds)>& beforeSteps = {}) {
        if (!Before())
            return false;
        steps_.clear();
        if (o_.frameSteps)
            o_.frameSteps(step, steps_);
        else
            steps_.push_back(step);
        if (beforeSteps) {
            float total = 0;
            for (float s : steps_)
                total += s;
            beforeSteps(total);
        }
        if (steps_.empty())
            Redraw();
        for (float s : steps_) {
            if (host_.quitRequested() || StopSignals::received())
                break;
            if (o_.beforeStep)
                o_.beforeStep();
            host_.Frame(s);
            if (o_.afterStep)
                o_.afterStep();
        }
        if (!steps_.empty() && show_)
            show_();
        Displayed();
        return true;
    }

    // The run stopped before the frame limit: the last frame's picture, drawn again.
    void Finish() {
        if (o_.screenshotPath.empty() || lastShotTaken_ || frame_ == 0)
            return;
        if (Renderer* r = host_.FindModule<Renderer>())
            r->Render();
        if (show_)
            show_();
        Shot(o_.screenshotPath);
    }

    void AskScreenshot() { userShot_ = true; }
    // After each frame is drawn, before it is saved: a letterboxed frame shown on the screen.
    void SetShow(std::function<void()> show) { show_ = std::move(show); }
    long frame() const { return frame_; }
    // A screenshot asked for on the command line that could not be written fails the run.
    bool shotFailed() const { return shotFailed_; }

private:
    bool Before() { return !o_.beforeFrame || o_.beforeFrame(frame_ + 1); }

    // No host frame: what changed on the screen between frames (a paused replay's
    // controls) is laid out and drawn.
    void Redraw() {
        if (UISystem* ui = host_.FindModule<UISystem>())
            ui->LayOutIfChanged();
        if (Renderer* r = host_.FindModule<Renderer>())
            r->Render();
        if (show_)
            show_();
    }

    // The frame's picture is on the screen: screenshots, afterFrame.
    void Displayed() {
        ++frame_;
        if (o_.screenshotEvery > 0 && !o_.screenshotDir.empty() && frame_ % o_.screenshotEvery == 0)
            Shot((std::filesystem::path(o_.screenshotDir) / Application::FramePngName(frame_)).string());
        if (userShot_) {
            userShot_ = false;
            std::string path = F12Path(frame_);
            if (Screenshot::Save(sdl_, path)) // the log line names the file too
                std::printf("screenshot saved: %s\n", path.c_str());
        }
        if (!o_.screenshotPath.empty() && Done()) {
            Shot(o_.screenshotPath);
            lastShotTaken_ = true;
        }
        if (o_.afterFrame)
            o_.afterFrame(frame_);
    }

    void Shot(const std::string& path) {
        if (!Screenshot::Save(sdl_, path))
            shotFailed_ = true;
    }

    const AppOptions& o_;
    Host& host_;
    SDL_Renderer& sdl_;
    long frame_ = 0;
    std::vector<float> steps_;
    std::function<void()> show_;
    bool userShot_ = false;
    bool lastShotTaken_ = false;
    bool shotFailed_ = false;
};

// Paces the window's frames: to the target frame rate, and to the display's rate
// when vsync was asked for. Where presenting waits for the display itself, a
// target at or above the display's rate leaves the pacing to it (a second clock
// beside vsync would now and then miss a refresh); a window's surface does not
// wait, so the pacer keeps the display's rate. One deadline a frame on the steady
// clock, so that the rate holds on average, not rounded to milliseconds.
class FramePacer final {
public:
    // displayRate 0: no vsync wanted.
    FramePacer(int displayRate, bool presentWaits) : displayRate_(displayRate), presentWaits_(presentWaits) {}

    void Wait(int targetFps) {
        int fps = targetFps;
        if (displayRate_ > 0 && (fps <= 0 || fps >= displayRate_))
            fps = presentWaits_ ? 0 : displayRate_;
        const auto now = std::chrono::steady_clock::now();
        if (fps <= 0) {
            next_ = now;
            return;
        }
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / fps));
        // A frame later than a whole period starts the count again.
        next_ = next_ + period < now ? now : next_ + period;
        std::this_thread::sleep_until(next_);
    }

private:
    int displayRate_;
    bool presentWaits_;
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

// The screen the next frame asks for, when it is not the one the loop draws on.
bool AskedScreen(const AppOptions& o, int width, int height, float dpi, int& w, int& h, float& d) {
    return o.fixedScreen && o.fixedScreen(w, h, d) && w > 0 && h > 0 && d > 0 &&
           (w != width || h != height || d != dpi);
}

int RunHeadless(const AppOptions& o, Host& host) {
    SDL_Init(0);
    HeadlessScreen screen(o.width, o.height);
    if (!screen.ok())
        return 1;
    Screen::SetSize(o.width, o.height);
    Screen::SetDpiScale(1);
    Renderer& renderer = host.Module<Renderer>();
    renderer.Attach(screen.sdl(), &screen.surface());
    Log::Info("Application: headless {0}x{1}, step {2} s", o.width, o.height, o.fixedStep);
    Loop loop(o, host, screen.sdl());
    LetterboxScreen box;
    loop.SetShow([&box, &screen, &o] {
        if (box.inUse())
            box.ShowOn(screen.sdl(), o.width, o.height);
    });
    // A fixed step runs faster than real time; a device that plays in real time
    // (a sound card, SDL's disk driver) sets the pace instead, or the sound of
    // the frames it could not take yet would be dropped.
    while (!loop.Done()) {
        int w = 0, h = 0;
        float dpi = 1;
        if (AskedScreen(o, o.width, o.height, 1, w, h, dpi) && box.Use(w, h)) {
            Screen::SetSize(w, h);
            Screen::SetDpiScale(dpi);
            renderer.Attach(box.screen().sdl(), &box.screen().surface());
        } else if (box.inUse()) {
            renderer.Attach(screen.sdl(), &screen.surface());
            box.Release();
            Screen::SetSize(o.width, o.height);
            Screen::SetDpiScale(1);
        }
        const bool going = loop.Frame(o.fixedStep, [&host](float seconds) {
            if (AudioMixer* mixer = host.FindModule<AudioMixer>())
                mixer->WaitForRoom(seconds);
        });
        if (!going)
            break;
        if (DebugOverlay* overlay = host.FindModule<DebugOverlay>())
            overlay->FramePresented(0); // nothing to present off screen
    }
    loop.TellSignal();
    loop.Finish();
    if (box.inUse()) {
        renderer.Attach(screen.sdl(), &screen.surface());
        box.Release();
        Screen::SetSize(o.width, o.height);
        Screen::SetDpiScale(1);
    }
    // What is queued plays out, unless a signal asked to stop at once.
    if (AudioMixer* mixer = host.FindModule<AudioMixer>(); mixer && !StopSignals::received())
        mixer->Drain();
    renderer.Detach();
    return loop.shotFailed() ? 1 : 0;
}

void UpdateScreen(const Window& window) {
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    Screen::SetSize(w, h);
    Screen::SetDpiScale(window.DpiScale());
}

// The window's frames: events, one frame, the picture shown. The desktop runs them
// in a loop of its own; the web page hands each one to the browser's frame callback
// and returns to the browser in between.
class WindowFrames final {
public:
    WindowFrames(const AppOptions& o, Host& host, Window& window, Renderer& renderer)
        : pacer_(o.vsync ? window.refreshRate() : 0, window.vsyncs()), loop_(o, host, window.sdl()), o_(o),
          host_(host), window_(window), renderer_(renderer),
          frequency_(static_cast<double>(SDL_GetPerformanceFrequency())), last_(SDL_GetPerformanceCounter()) {
        loop_.SetShow([this] { ShowBoxed(); });
    }

    // False once the run is over (quit, the frame limit, a signal, or beforeFrame said stop).
    bool Step() {
        if (loop_.Done())
            return false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (EventPump::Handle(e, host_)) {
            case EventPump::Action::Quit:
                return false;
            case EventPump::Action::ToggleFullscreen:
                window_.ToggleFullscreen();
                break;
            case EventPump::Action::Screenshot:
                loop_.AskScreenshot();
                break;
            case EventPump::Action::Resized:
                UpdateScreen(window_);
                break;
            case EventPump::Action::None:
                break;
            }
        }
        Uint64 start = SDL_GetPerformanceCounter();
        float step = static_cast<float>(static_cast<double>(start - last_) / frequency_);
        last_ = start;
        int w = 0, h = 0;
        float dpi = 1;
        int ww = 0, wh = 0;
        window_.DrawableSize(ww, wh);
        if (AskedScreen(o_, ww, wh, window_.DpiScale(), w, h, dpi) && box_.Use(w, h)) {
            Screen::SetSize(w, h);
            Screen::SetDpiScale(dpi);
            renderer_.Attach(box_.screen().sdl(), &box_.screen().surface());
        } else {
            // The window's surface is made anew when the window is resized.
            renderer_.Attach(window_.sdl(), window_.surface());
            if (box_.inUse()) {
                box_.Release();
                EventPump::SetLetterbox(std::nullopt);
                UpdateScreen(window_);
            }
        }
        if (!loop_.Frame(step))
            return false;
        const Uint64 presenting = SDL_GetPerformanceCounter();
        window_.Present();
        if (DebugOverlay* overlay = host_.FindModule<DebugOverlay>())
            overlay->FramePresented(static_cast<double>(SDL_GetPerformanceCounter() - presenting) /
                                    frequency_ * 1e3);
        WebPage::AfterFrame(loop_.frame());
        if constexpr (kHasThreads) // the browser paces the page's frames itself
            pacer_.Wait(Time::targetFrameRate());
        return !loop_.Done();
    }

    // After the last frame; the result of the run.
    int Finish() {
        loop_.TellSignal();
        loop_.Finish();
        renderer_.Detach();
        box_.Release();
        EventPump::SetLetterbox(std::nullopt);
        DeviceRumble::Unplug();
        GamepadPump::CloseAll();
        return loop_.shotFailed() ? 1 : 0;
    }

private:
    // A played-back run's screen, drawn off screen: scaled into the window, and the
    // window's pointers placed on it.
    void ShowBoxed() {
        if (!box_.inUse())
            return;
        int ww = 0, wh = 0;
        window_.DrawableSize(ww, wh);
        box_.ShowOn(window_.sdl(), ww, wh);
        EventPump::SetLetterbox(EventPump::Letterbox{.shownAt = box_.shownAt(),
                                                     .width = box_.screen().width(),
                                                     .height = box_.screen().height(),
                                                     .windowWidth = ww,
                                                     .windowHeight = wh,
                                                     .windowDpi = window_.DpiScale()});
    }

    FramePacer pacer_;
    Loop loop_;
    const AppOptions& o_;
    LetterboxScreen box_;
    Host& host_;
    Window& window_;
    Renderer& renderer_;
    double frequency_;
    Uint64 last_;
};

#ifdef __EMSCRIPTEN__
// Time for the work the desktop does on its threads (pictures and music made in the
// background), after each frame: at least one task, then more within this budget.
constexpr double kWebBackgroundSeconds = 0.004;

void WebFrame(void* frames) {
    auto& run = *static_cast<WindowFrames*>(frames);
    const double start = emscripten_get_now();
    const bool going = run.Step();
    WebPage::FrameWork(emscripten_get_now() - start);
    if (!going) {
        emscripten_cancel_main_loop();
        run.Finish();
        return;
    }
    WorkerPool::RunQueued(kWebBackgroundSeconds);
}
#endif

int RunWindow(const AppOptions& o, Host& host) {
    std::string why;
    if (NoDisplayReason(why)) {
        gNoDisplay = why;
        return Application::kNoDisplay;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        gNoDisplay = std::string("the video system does not start: ") + SDL_GetError();
        return Application::kNoDisplay;
    }
    int result = 0;
    {
        const char* driver = SDL_GetCurrentVideoDriver();
        std::string_view d = driver ? driver : "";
        Window window({o.title, o.width, o.height, o.fullscreen, o.vsync});
        if (d == "dummy" || d == "offscreen") {
            gNoDisplay = "the only video driver is " + std::string(d) + ", which shows nothing";
            result = Application::kNoDisplay;
        } else if (!window.ok()) {
            gNoDisplay = window.error();
            result = Application::kNoDisplay;
        } else {
            UpdateScreen(window);
            // Pads are optional: without the controller system the game plays on.
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
                Log::Warning("Application: no game controllers: {0}", SDL_GetError());
            DeviceRumble::Plug();
            Renderer& renderer = host.Module<Renderer>();
            renderer.Attach(window.sdl(), window.surface());
            Log::Info("Application: window {0}x{1} pixels, renderer {2}", Screen::width(), Screen::height(),
                      window.rendererName());
            WindowFrames frames(o, host, window, renderer);
#ifdef __EMSCRIPTEN__
            WebPage::Start(host);
            // Never returns: what this function and its callers hold on the stack stays
            // alive for the page's frames.
            emscripten_set_main_loop_arg(WebFrame, &frames, 0, 1);
#endif
            while (frames.Step()) {
            }
            result = frames.Finish();
        }
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return result;
}

} // namespace

int Application::Run(const AppOptions& options) {
    if (!Host::Exists()) {
        Log::Error("Application: there is no host to run");
        return 1;
    }
    if (options.width < 1 || options.height < 1 || !(options.fixedStep > 0)) {
        Log::Error("Application: bad size {0}x{1} or time step {2}", options.width, options.height,
                   options.fixedStep);
        return 1;
    }
    gNoDisplay.clear();
    StopSignals::Install();
    Host& host = Host::Current();
    host.Module<InputModule>();
    return options.headless ? RunHeadless(options, host) : RunWindow(options, host);
}

const std::string& Application::noDisplayReason() { return gNoDisplay; }

// Zero padding makes names sort in frame order up to six digits: 42 gives frame-000042.png. Even a
// nineteen-digit number fits the buffer.
std::string Application::FramePngName(long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06ld.png", frame);
    return name;
}

bool Application::HasTouchScreen() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumTouchDevices() > 0; }

void Application::Quit() { SDL_Quit(); }

} // namespace rt
