#include "Runtime/Core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Every index runs once, whoever runs it, and the call returns only when all have:
// from the main thread, and from a pool thread while the rest of the pool is busy
// (the caller then does the parts nobody takes), one loop inside another too.
TEST(WorkerPoolTest, ParallelForRunsEveryIndexOnceAndWaitsForAll) {
    auto& pool = rt::WorkerPool::Shared();
    std::vector<std::atomic<int>> runs(300);
    rt::WorkerPool::ParallelFor(300, [&](int i) { ++runs[static_cast<std::size_t>(i)]; });
    for (auto& r : runs)
        EXPECT_EQ(r.exchange(0), 1);

    // Every thread but one held busy (shared state: a task may outlive this test).
    struct Hold {
        std::atomic<int> started{0};
        std::atomic<bool> release{false};
    };
    auto hold = std::make_shared<Hold>();
    for (int t = 0; t < pool.threads() - 1; ++t)
        pool.Post([hold] {
            ++hold->started;
            while (!hold->release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    for (int wait = 0; hold->started < pool.threads() - 1 && wait < 5000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::atomic<bool> done{false};
    pool.Post([&] {
        rt::WorkerPool::ParallelFor(30, [&](int i) {
            rt::WorkerPool::ParallelFor(10, [&](int j) { ++runs[static_cast<std::size_t>(i * 10 + j)]; });
        });
        done = true;
    });
    for (int wait = 0; !done && wait < 5000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    hold->release = true;
    ASSERT_TRUE(done) << "a pool thread's loop waited for threads that were busy";
    for (auto& r : runs)
        EXPECT_EQ(r.load(), 1);
    rt::WorkerPool::ParallelFor(0, [](int) { ADD_FAILURE(); });
}

} // namespace
