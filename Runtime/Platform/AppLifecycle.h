#pragma once
// The app going to the background and coming back: a phone's app events, or the web
// page's tab hidden and shown. The components hear OnApplicationPause (a running
// level pauses under Escape's guards, so the player comes back to the pause panel)
// and the sound device is silent while the app is away.
namespace rt {

class Host;

class AppLifecycle final {
public:
    static void EnterBackground(Host& host);
    static void EnterForeground(Host& host);
    static bool inBackground() { return background_; }

private:
    static inline bool background_ = false;
};

} // namespace rt
