/*
 * Checks the frame rate and audio settings that MemoryOptimizer applies at start, its heap
 * monitor, its collections, and its trimming of pools and cached assets. A probe replaces the real
 * heap size with a number the fixture holds, so a test decides what the monitor sees by changing
 * that number and letting game time pass. Log lines are the main evidence, and the log is cleared
 * between steps so that an old line cannot satisfy a later check.
 */
#include "AudioRig.h"

#include "Runtime/Audio/AudioMixer.h"
#include "Runtime/Core/Memory.h"
#include "Runtime/Core/ResourceStore.h"
#include "Script/Audio/AudioManager.h"
#include "Script/Audio/MemoryOptimizer.h"
#include "Script/FloatingText/FloatingTextManager.h"

#include <cstddef>

namespace {

using audiotest::AudioRig;
using game::MemoryOptimizer;

class MemoryOptimizerTest : public AudioRig {
protected:
    void SetUp() override {
        AudioRig::SetUp();
        rt::Memory::SetHeapProbe([this] { return heap; });
    }
    void TearDown() override {
        // The probe reads a member of this fixture, so it has to be taken out before the fixture
        // is gone.
        rt::Memory::SetHeapProbe({});
        AudioRig::TearDown();
    }
    MemoryOptimizer& Make(bool monitor, bool autoGC = false) {
        return host.scene()
            .CreateObject("MemoryOptimizer")
            .AddConfigured<MemoryOptimizer>([&](MemoryOptimizer& m) {
                m.enableMemoryMonitoring = monitor;
                m.enableAutoGC = autoGC;
                m.gcInterval = 5;
            });
    }

    std::size_t heap = 3u << 20;
};

TEST_F(MemoryOptimizerTest, StartUpSetsTheFrameRateAndTheAudioOutput) {
    // The frame rate, buffer size and sample rate start away from the values expected below, so
    // the checks can only pass if the optimizer changed them.
    rt::Time::SetTargetFrameRate(30);
    host.Module<rt::AudioMixer>().Reconfigure({.bufferSize = 512, .sampleRate = 22050, .voices = 12});
    Make(false);
    Frames(1);
    EXPECT_EQ(rt::Time::targetFrameRate(), 60);
    const auto& config = host.Module<rt::AudioMixer>().config();
    EXPECT_EQ(config.bufferSize, 1024);
    EXPECT_EQ(config.sampleRate, 44100);
    EXPECT_EQ(config.voices, 12) << "voices are kept";
    EXPECT_TRUE(log.Contains("MemoryOptimizer: 音频设置已优化"));
    // Switched off, it still collects on pause and focus loss, without a word.
    log.Clear();
    host.NotifyPause(true);
    host.NotifyFocus(false);
    Seconds(30);
    EXPECT_TRUE(log.lines().empty()) << log.Dump();
}

TEST_F(MemoryOptimizerTest, TheMonitorLogsChangesAboveOneMebibyte) {
    Make(true);
    Frames(1);
    Seconds(10.1f);
    EXPECT_TRUE(log.Contains("MemoryOptimizer: 内存使用变化: 3072KB, 当前: 3MB"))
        << "the first sample counts from 0";
    log.Clear();
    heap += 512u << 10; // below the threshold
    Seconds(10);
    EXPECT_FALSE(log.Contains("MemoryOptimizer: 内存使用变化"));
    // The heap goes from 3.5 to 1.5 MiB. The logged -2048KB shows that the comparison is with the
    // last sample, even though that one was too small a change to be logged; against the last
    // logged 3 MiB it would be -1536KB. The current size is cut to whole megabytes, so 1.5 reads
    // as 1MB.
    heap -= 2u << 20;
    Seconds(10);
    EXPECT_TRUE(log.Contains("MemoryOptimizer: 内存使用变化: -2048KB, 当前: 1MB")) << log.Dump();
    rt::Time::SetTimeScale(0);
    heap += 8u << 20;
    log.Clear();
    Seconds(30);
    EXPECT_FALSE(log.Contains("MemoryOptimizer: 内存使用变化")) << "game time stands still";
}

TEST_F(MemoryOptimizerTest, CollectionsLogWhatTheyFreed) {
    auto& m = Make(true, true);
    Frames(1);
    // The probe's number does not move during a collection, so the freed amount is 0KB each time
    // and the tests count lines instead.
    m.PerformGarbageCollection();
    EXPECT_TRUE(log.Contains("MemoryOptimizer: 垃圾回收完成，释放内存: 0KB"));
    log.Clear();
    Seconds(5.5f);
    EXPECT_EQ(log.Count("MemoryOptimizer: 垃圾回收完成，释放内存: 0KB"), 1)
        << "automatic, gcInterval after the game started";
    // With both switches on, the collection on pause is logged as well, one line after the
    // automatic one.
    host.NotifyPause(true);
    EXPECT_EQ(log.Count("MemoryOptimizer: 垃圾回收完成，释放内存: 0KB"), 2);
}

TEST_F(MemoryOptimizerTest, PoolsAreTrimmedAndUnusedAssetsUnloaded) {
    auto& texts = host.scene().CreateObject("Texts").AddComponent<game::FloatingTextManager>();
    auto& m = Make(false);
    // 25 is cut to the limit of 20. A pool of exactly 20 and a smaller one keep their size and log
    // nothing.
    for (int size : {25, 20, 8}) {
        texts.poolSize = size;
        log.Clear();
        m.OptimizeObjectPools();
        EXPECT_EQ(texts.poolSize, size > 20 ? 20 : size);
        EXPECT_EQ(log.Contains("MemoryOptimizer: 已限制浮动文本对象池大小"), size > 20);
    }
    ASSERT_TRUE(game::AudioManager::Existing()) << "made for its sources";

    auto& store = rt::ResourceStore::Instance();
    // The returned pointer is held here, while the one for the second entry is thrown away,
    // leaving the cache as its only owner.
    auto kept = store.Cached<int>("kept", [] { return std::make_shared<int>(1); });
    store.Cached<int>("dropped", [] { return std::make_shared<int>(2); });
    m.CleanupUnusedResources();
    EXPECT_TRUE(log.Contains("MemoryOptimizer: 已清理未使用的资源"));
    int made = 0;
    store.Cached<int>("dropped", [&] { return ++made, std::make_shared<int>(3); });
    EXPECT_EQ(made, 1) << "nothing held it, so it went";
    // Compares pointers: the cached object itself must come back, and the factory that would make
    // a 4 must not replace it.
    EXPECT_EQ(store.Cached<int>("kept", [] { return std::make_shared<int>(4); }), kept);
}

} // namespace
