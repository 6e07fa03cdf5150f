#pragma once
// The mixer's own thread. It runs one job at a time: the owner starts it and
// waits for it, so a frame's block is mixed while the next frame's game code
// runs, and nothing the job writes is read before the owner has waited. Only
// the owning thread calls Start and Wait. A build without threads (the web page)
// runs the job inside Start.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace rt {

class AudioMixWorker final {
public:
    explicit AudioMixWorker(std::function<void()> job);
    ~AudioMixWorker(); // finishes a job in flight, then ends the thread
    AudioMixWorker(const AudioMixWorker&) = delete;
    AudioMixWorker& operator=(const AudioMixWorker&) = delete;

    void Start(); // runs the job once; a job still in flight is waited for first
    void Wait();  // returns once no job is in flight

private:
    void Loop();

    std::function<void()> job_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    bool pending_ = false;
    bool stopping_ = false;
    std::thread thread_; // last: it starts once everything above exists
};

} // namespace rt
