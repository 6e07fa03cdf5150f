#pragma once
// A few threads for work that must not hold up a frame (generating pictures and
// sounds). Tasks run in the order posted. The pool stops with the program: tasks
// not yet started are dropped, running ones are finished and joined.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

class WorkerPool final {
public:
    // Started on first use with up to three threads, fewer on small machines.
    static WorkerPool& Shared();

    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(std::function<void()> task);
    int threads() const { return static_cast<int>(threads_.size()); }
    // True once the shared pool is going (the program ends): a long task may stop
    // early, since nobody will use what it makes.
    static bool ShuttingDown() { return shuttingDown_.load(std::memory_order_relaxed); }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    static inline std::atomic<bool> shuttingDown_{false};
    std::vector<std::thread> threads_;
};

} // namespace rt
