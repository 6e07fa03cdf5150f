/*
 * Sets the frame rate and the audio output format at start, then collects heap memory on a timer,
 * on pause, on loss of focus and from panel buttons. Each of these paths ends in
 * PerformGarbageCollection. With monitoring on, a separate routine logs large heap changes between
 * its rounds.
 */
#include "Script/Audio/MemoryOptimizer.h"

#include "Runtime/Audio/AudioMixer.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Memory.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Platform/DebugOverlay.h"
#include "Script/Audio/AudioManager.h"
#include "Script/FloatingText/FloatingTextManager.h"

#include <imgui.h>

namespace game {

namespace {
// Signed, so that a difference between two readings can be negative instead of wrapping to a huge
// number.
std::int64_t HeapSize() { return static_cast<std::int64_t>(rt::Memory::HeapInUse()); }
} // namespace

void MemoryOptimizer::OnStart() {
    rt::Time::SetTargetFrameRate(kTargetFrameRate);
    OptimizeAudioSettings();
    // Read once here: turning monitoring on later starts neither the routine nor the panel.
    if (enableMemoryMonitoring) {
        StartRoutine(MonitorMemory());
        rt::DebugOverlay::Get().AddPanel(
            "内存优化器", [this] { DrawDebugPanel(); }, this);
    }
}

void MemoryOptimizer::OptimizeAudioSettings() {
    auto& mixer = rt::Host::Current().Module<rt::AudioMixer>();
    // Starts from the current configuration so that the other fields keep their values.
    rt::AudioOutputConfig config = mixer.config();
    config.bufferSize = kDspBufferSize;
    config.sampleRate = kSampleRate;
    mixer.Reconfigure(config);
    rt::Log::Info("MemoryOptimizer: 音频设置已优化");
}

void MemoryOptimizer::EveryFrame() {
    const float now = rt::Time::time();
    if (enableAutoGC && now - lastGCTime > gcInterval) {
        PerformGarbageCollection();
        // Only timed collections move this mark; those from pause, focus or the panel leave the
        // timer's rhythm alone.
        lastGCTime = now;
    }
}

void MemoryOptimizer::OnApplicationPause(bool paused) {
    if (paused)
        PerformGarbageCollection();
}

void MemoryOptimizer::OnApplicationFocus(bool focused) {
    if (!focused)
        PerformGarbageCollection();
}

void MemoryOptimizer::PerformGarbageCollection() {
    const std::int64_t before = HeapSize();
    // Twice, as a collector would run again after finalizers: the second pass
    // returns what the first one freed up.
    rt::Memory::Collect();
    rt::Memory::Collect();
    const std::int64_t after = HeapSize();
    // Whole kilobytes: 5242880 bytes before and 4194304 after are logged as 1024KB.
    if (enableMemoryMonitoring)
        rt::Log::Info("MemoryOptimizer: 垃圾回收完成，释放内存: {0}KB", (before - after) / 1024);
}

void MemoryOptimizer::OptimizeObjectPools() {
    // Only ever lowers the limit; a smaller pool size is left as it is.
    if (auto* texts = rt::FindFirst<FloatingTextManager>();
        texts && texts->poolSize > kFloatingTextPoolLimit) {
        texts->poolSize = kFloatingTextPoolLimit;
        rt::Log::Info("MemoryOptimizer: 已限制浮动文本对象池大小");
    }
    // Instance creates a manager if there is none. A new one has no sources yet, so the tests
    // below skip it.
    AudioManager& am = AudioManager::Instance();
    if (auto* music = am.bgmSource.get()) {
        music->loop = true;
        music->playOnCreation = false;
    }
    if (auto* effects = am.sfxSource.get()) {
        effects->loop = false;
        effects->playOnCreation = false;
    }
}

void MemoryOptimizer::CleanupUnusedResources() {
    // Unloading goes first so that the collection after it also covers what was let go.
    rt::Memory::UnloadUnusedAssets();
    PerformGarbageCollection();
    rt::Log::Info("MemoryOptimizer: 已清理未使用的资源");
}

rt::Routine MemoryOptimizer::MonitorMemory() {
    for (;;) {
        co_await rt::WaitSeconds{kMonitorSeconds};
        const std::int64_t now = HeapSize();
        const std::int64_t change = now - lastMemoryUsage;
        // Tests both directions, so a sharp drop is logged as well as a rise.
        if (change > kChangeThreshold || change < -kChangeThreshold)
            rt::Log::Info("MemoryOptimizer: 内存使用变化: {0}KB, 当前: {1}MB", change / 1024, now / 1048576);
        // Updated even when nothing was logged, so each round measures one interval; slow growth
        // below the threshold stays silent.
        lastMemoryUsage = now;
    }
}

void MemoryOptimizer::DrawDebugPanel() {
    // Integer division drops the fraction: 5767168 bytes, or 5.5MB, shows as 5MB.
    ImGui::Text("%s", rt::Format("当前内存: {0}MB", HeapSize() / 1048576).c_str());
    if (ImGui::Button("执行垃圾回收"))
        PerformGarbageCollection();
    ImGui::SameLine();
    if (ImGui::Button("清理资源"))
        CleanupUnusedResources();
}

} // namespace game
