#pragma once
// The web page's side of the platform (the Emscripten build; elsewhere each call does
// nothing). The page's tab hidden or shown is the app going to the background and
// back (AppLifecycle), heard at once rather than at the next frame, since a hidden
// tab gets no frames. Saved files live in IndexedDB (web/library_web.js mounts it
// before main); FlushStorage writes what changed there.
namespace rt {

class Host;

class WebPage final {
public:
    static void Start(Host& host);
    static void Stop();
    // Copies the data folder to IndexedDB (in the background; a flush asked for
    // during one runs after it).
    static void FlushStorage();
    // After each frame: the page learns when the first one has been shown, and a
    // settings file saved in the frame (each save writes a new file) is flushed.
    static void AfterFrame(long frame);
    // The milliseconds a frame's work took (events, game, drawing), for the page's
    // frame figures (fish_web_frame_stats).
    static void FrameWork(double ms);
};

} // namespace rt
