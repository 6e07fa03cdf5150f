#pragma once
// The web page's side of the platform (the Emscripten build; elsewhere each call does
// nothing). The page's tab hidden or shown is the app going to the background and
// back (AppLifecycle), heard at once rather than at the next frame, since a hidden
// tab gets no frames. Saved files live in IndexedDB (web/pre.js mounts it before
// main); every save of the settings store is flushed there (FlushStorage).
namespace rt {

class Host;

class WebPage final {
public:
    static void Start(Host& host);
    static void Stop();
    // Copies the data folder to IndexedDB (in the background; a flush asked for
    // during one runs after it).
    static void FlushStorage();
    // After each frame: the page learns when the first one has been shown.
    static void AfterFrame(long frame);
    // Vibrates the phone, where the browser can (navigator.vibrate).
    static void Vibrate(int milliseconds);
    // The milliseconds a frame's work took (events, game, drawing), for the page's
    // frame figures (fish_web_frame_stats).
    static void FrameWork(double ms);
};

} // namespace rt
