/*
 * Advances a host without a window by a fixed time step, from a given seed and screen size. The
 * constructor attaches a renderer only when drawing was asked for and its screen could be made;
 * otherwise frames still run, and the capture calls give null or false. StepUntil goes through
 * Step, so both share the frame counter and the stop on a quit request.
 */
#include "Runtime/Platform/HeadlessDriver.h"

#include "Runtime/Core/Random.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Input/InputModule.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Platform/HeadlessScreen.h"
#include "Runtime/Platform/Screenshot.h"
#include "Runtime/Render/Renderer.h"
#include "Runtime/Render/Texture.h"

namespace rt {

HeadlessDriver::HeadlessDriver(HeadlessOptions options) : options_(options) {
    Random::Seed(options_.seed);
    Screen::SetSize(options_.screenWidth, options_.screenHeight);
    Screen::SetDpiScale(1);
    host_.Module<InputModule>();
    if (options_.render) {
        screen_ = std::make_unique<HeadlessScreen>(options_.screenWidth, options_.screenHeight);
        if (screen_->ok())
            host_.Module<Renderer>().Attach(screen_->sdl(), &screen_->surface());
    }
}

// This body runs before any member is destroyed, so the renderer lets go of the screen while both
// still exist.
HeadlessDriver::~HeadlessDriver() {
    if (Renderer* r = host_.FindModule<Renderer>())
        r->Detach();
}

std::shared_ptr<Texture> HeadlessDriver::Capture() {
    if (!screen_ || !screen_->ok())
        return nullptr;
    return Screenshot::Capture(screen_->sdl());
}

bool HeadlessDriver::SaveScreenshot(const std::string& path) {
    auto picture = Capture();
    return picture && Screenshot::WritePng(*picture, path);
}

bool HeadlessDriver::Load(const std::string& sceneName) {
    if (!SceneManager::Instance().Has(sceneName)) {
        SceneManager::Instance().LoadScene(sceneName); // logs the error
        return false;
    }
    SceneManager::Instance().LoadNow(scene(), sceneName);
    return true;
}

void HeadlessDriver::Step(int frames, const std::function<void(long)>& beforeFrame) {
    for (int i = 0; i < frames && !host_.quitRequested(); ++i) {
        // Counted before the callback, which therefore sees 1 for the first frame.
        ++frame_;
        if (beforeFrame)
            beforeFrame(frame_);
        host_.Frame(options_.timeStep);
    }
}

bool HeadlessDriver::StepUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate())
            return true;
        Step(1);
    }
    // The last frame may have made it true; with maxFrames 0 this is the only test.
    return predicate();
}

} // namespace rt
