#include "Runtime/Platform/WebPage.h"

#ifdef __EMSCRIPTEN__
#include "Runtime/Core/Host.h"
#include "Runtime/Platform/AppLifecycle.h"

#include <SDL.h>

extern "C" {
// web/library_web.js
void fish_web_flush_storage();
void fish_web_frame_shown(int frame);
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

void WebPage::Start(Host&) { SDL_AddEventWatch(WatchVisibility, nullptr); }
void WebPage::Stop() { SDL_DelEventWatch(WatchVisibility, nullptr); }
void WebPage::FlushStorage() { fish_web_flush_storage(); }
void WebPage::FrameShown(long frame) {
    if (frame <= 1)
        fish_web_frame_shown(static_cast<int>(frame));
}

} // namespace rt

#else

namespace rt {

void WebPage::Start(Host&) {}
void WebPage::Stop() {}
void WebPage::FlushStorage() {}
void WebPage::FrameShown(long) {}

} // namespace rt

#endif
