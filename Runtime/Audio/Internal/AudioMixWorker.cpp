/*
 * A handshake of two flags under one mutex: Start raises pending_ and the thread lowers it only
 * after the job returns, so Wait covers the whole run, not just its pickup.
 */
#include "Runtime/Audio/Internal/AudioMixWorker.h"

namespace rt {

AudioMixWorker::AudioMixWorker(std::function<void()> job)
    : job_(std::move(job)), thread_([this] { Loop(); }) {}

AudioMixWorker::~AudioMixWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void AudioMixWorker::Start() {
    Wait();
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
    }
    wake_.notify_one();
}

void AudioMixWorker::Wait() {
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
        // The job runs unlocked, so the destructor can set stopping_ meanwhile; pending_ stays
        // true until it returns.
        lock.unlock();
        job_();
        lock.lock();
        pending_ = false;
        done_.notify_one();
    }
}

} // namespace rt
