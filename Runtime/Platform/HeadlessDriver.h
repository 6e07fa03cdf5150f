#pragma once
// Drives a host frame by frame at a fixed time step, for tests and tools: build a
// scene by name, inject input, step, read the captured log; with render set, each
// frame is also drawn on a headless screen whose pixels can be read back.
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rt {

struct HeadlessOptions {
    float timeStep = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool render = false; // draw every frame on a headless software screen
};

class HeadlessScreen;
class Texture;

class HeadlessDriver final {
public:
    explicit HeadlessDriver(HeadlessOptions options = {});
    ~HeadlessDriver();

    // Builds the named scene now (its creation callbacks and the scene-loaded
    // notification run); false when the name is unknown.
    bool Load(const std::string& sceneName);
    // Runs frames; the callback, if given, runs before each frame (to inject input).
    void Step(int frames, const std::function<void(long frame)>& beforeFrame = {});
    // Runs frames until the predicate holds or maxFrames went by; true when it held.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames);
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / options_.timeStep + 0.5f)); }

    Host& host() { return host_; }
    Scene& scene() { return host_.scene(); }
    LogCapture& log() { return log_; }
    long frame() const { return frame_; }
    const HeadlessOptions& options() const { return options_; }

    // The last frame's picture (pixel (0, 0) bottom-left); null without render.
    std::shared_ptr<Texture> Capture();
    bool SaveScreenshot(const std::string& path);

private:
    HeadlessOptions options_;
    LogCapture log_;
    Host host_;
    std::unique_ptr<HeadlessScreen> screen_; // goes before the host: its textures die first
    long frame_ = 0;
};

} // namespace rt
