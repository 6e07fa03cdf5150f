#include "Runtime/Platform/WebPage.h"

#ifdef __EMSCRIPTEN__
#include "Runtime/Core/Format.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Memory.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Platform/AppLifecycle.h"
#include "Runtime/UI/RectTransform.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <utility>

extern "C" {
// web/library_web.js
void fish_web_flush_storage();
void fish_web_frame_shown(int frame);
void fish_web_vibrate(int milliseconds);
}

namespace rt {

namespace {

// Runs as SDL queues the event, inside the browser's visibilitychange.
int WatchVisibility(void*, SDL_Event* e) {
    if (e->type != SDL_WINDOWEVENT || !Host::Exists())
        return 1;
    if (e->window.event == SDL_WINDOWEVENT_HIDDEN)
        AppLifecycle::EnterBackground(Host::Current());
    else if (e->window.event == SDL_WINDOWEVENT_SHOWN)
        AppLifecycle::EnterForeground(Host::Current());
    return 1;
}

} // namespace

// What the page's tests (web/tests) ask about the running game, as JSON: the
// scene, and an active object's place on the page (CSS pixels from the top left)
// and in the world; a settings key's value.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fish_web_query(const char* name) {
    static std::string out;
    out = "{\"scene\":\"" + ActiveSceneName() + "\"";
    SceneObject* o = Host::Exists() ? Host::Current().scene().FindObject(name) : nullptr;
    if (o) {
        const Vec3 p = o->transform().position();
        out += Format(",\"world\":[{0},{1}]", p.x, p.y);
        if (auto* rect = o->GetComponent<RectTransform>()) {
            auto corners = rect->ScreenCorners();
            const Vec2 c = (corners[0] + corners[2]) * 0.5f;
            const float css = Screen::dpiScale() > 0 ? Screen::dpiScale() : 1.0f;
            out +=
                Format(",\"page\":[{0},{1}]", c.x / css, (static_cast<float>(Screen::height()) - c.y) / css);
        }
    }
    return (out += "}").c_str();
}

namespace {
struct FrameFigures {
    long frames = 0;
    double totalMs = 0;
    double maxMs = 0;
};
FrameFigures gFigures;
} // namespace

// The frames' work since the last call: count, mean and longest, in milliseconds.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fish_web_frame_stats() {
    static std::string out;
    const FrameFigures f = std::exchange(gFigures, {});
    out = "{" +
          Format("\"frames\":{0},\"meanMs\":{1},\"maxMs\":{2},\"heap\":{3}", f.frames,
                 f.frames > 0 ? f.totalMs / static_cast<double>(f.frames) : 0.0, f.maxMs,
                 static_cast<double>(Memory::HeapInUse())) +
          "}";
    return out.c_str();
}

void WebPage::FrameWork(double ms) {
    ++gFigures.frames;
    gFigures.totalMs += ms;
    gFigures.maxMs = std::max(gFigures.maxMs, ms);
}

extern "C" EMSCRIPTEN_KEEPALIVE float fish_web_setting(const char* key) {
    auto& store = SettingsStore::Instance();
    return store.HasKey(key) ? store.GetFloat(key, static_cast<float>(store.GetInt(key, -1))) : -1.0f;
}

void WebPage::Start(Host&) {
    SDL_AddEventWatch(WatchVisibility, nullptr);
    // Every save that reached the file goes on to IndexedDB (one thread: written at once).
    SettingsStore::Instance().SetAfterWrite([](const std::string&) { FlushStorage(); });
}

void WebPage::Stop() {
    SDL_DelEventWatch(WatchVisibility, nullptr);
    SettingsStore::Instance().SetAfterWrite({});
}
void WebPage::FlushStorage() { fish_web_flush_storage(); }
void WebPage::Vibrate(int milliseconds) { fish_web_vibrate(milliseconds); }
void WebPage::AfterFrame(long frame) {
    if (frame <= 1)
        fish_web_frame_shown(static_cast<int>(frame));
}

} // namespace rt

#else

namespace rt {

void WebPage::Start(Host&) {}
void WebPage::Stop() {}
void WebPage::FlushStorage() {}
void WebPage::Vibrate(int) {}
void WebPage::AfterFrame(long) {}
void WebPage::FrameWork(double) {}

} // namespace rt

#endif
