#pragma once
// Sets the frame rate target and the audio output configuration at start-up,
// and, when switched on, collects garbage now and then, watches the heap, trims
// the floating-text pool and frees cached assets nothing uses any more.
#include "Runtime/Core/Component.h"

#include <cstdint>

namespace game {

class MemoryOptimizer final : public rt::Component {
public:
    float gcInterval = 60;
    bool enableAutoGC = false;
    bool enableMemoryMonitoring = false;

    static constexpr int kTargetFrameRate = 60;
    static constexpr int kDspBufferSize = 1024;
    static constexpr int kSampleRate = 44100;
    static constexpr float kMonitorSeconds = 10;
    static constexpr std::int64_t kChangeThreshold = 1048576;
    static constexpr int kFloatingTextPoolLimit = 20;

    void PerformGarbageCollection();
    void OptimizeObjectPools();
    void CleanupUnusedResources();

protected:
    void OnStart() override;
    void EveryFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    void OptimizeAudioSettings();
    rt::Routine MonitorMemory();
    void DrawDebugPanel();

    float lastGCTime = 0;
    std::int64_t lastMemoryUsage = 0;
};

} // namespace game
