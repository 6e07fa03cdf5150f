/*
 * Hands one job at a time to a second thread through pending_, which Start raises and Loop lowers
 * under the mutex only after the job returns, so the owner can read what the job wrote once Wait
 * comes back.
 */
#include "Runtime/Audio/Internal/AudioMixWorker.h"

#include "Runtime/Core/Threads.h"

namespace rt {

AudioMixWorker::AudioMixWorker(std::function<void()> job) : job_(std::move(job)) {
    if constexpr (kHasThreads)
        thread_ = std::thread([this] { Loop(); });
}

AudioMixWorker::~AudioMixWorker() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void AudioMixWorker::Start() {
    if (!thread_.joinable()) { // no threads: the block is mixed now
        job_();
        return;
    }
    Wait();
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
    }
    wake_.notify_one();
}

void AudioMixWorker::Wait() {
    if (!thread_.joinable())
        return;
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !pending_; });
}

void AudioMixWorker::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A job already started runs before the thread ends: its block is heard.
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_)
            return;
        // The mutex is free while the job runs, so the destructor can set stopping_ meanwhile;
        // pending_ is still true, which keeps Wait blocked.
        lock.unlock();
        job_();
        lock.lock();
        pending_ = false;
        done_.notify_one();
    }
}

} // namespace rt
