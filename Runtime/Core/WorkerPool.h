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
    // Work someone will wait for soon (what the first scene shows). Started on first
    // use with up to three threads, fewer on small machines.
    static WorkerPool& Shared();
    // Work nobody waits for yet (music, other scenes' pictures): as many threads, run
    // behind every other thread of the machine (nice 10 on Linux), so that on a small
    // machine it takes only the time the frames and the shared pool leave.
    static WorkerPool& Background();

    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(std::function<void()> task);
    int threads() const { return static_cast<int>(threads_.size()); }
    // True once one of the program's pools is going (the program ends): a long task
    // may stop early, since nobody will use what it makes.
    static bool ShuttingDown() { return shuttingDown_.load(std::memory_order_relaxed); }

    // A build without threads (kHasThreads false: the web page) gives both pools none:
    // their tasks wait until the frame loop runs them here, the shared pool's first,
    // until about this many seconds have passed. True while tasks remain.
    static bool RunQueued(double seconds);

    // Runs body(0) ... body(count - 1) on this thread and on the threads of its pool
    // (the shared pool for threads of none) that are free to help, queued ahead of
    // other tasks; returns once every call has returned. The calling thread does any
    // part nobody else takes, so it never waits for a busy pool to start.
    static void ParallelFor(int count, const std::function<void(int)>& body);

private:
    // behind: the threads run niced. program: one of the two pools above, whose end
    // is the program's.
    WorkerPool(int threads, bool behind, bool program);
    void Work(bool behind);
    void PostFront(std::function<void()> task);
    bool RunOne(); // without threads: the next task, here; false when none is left

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    bool program_ = false;
    static inline std::atomic<bool> shuttingDown_{false};
    static inline thread_local WorkerPool* current_ = nullptr; // the pool this thread works for
    std::vector<std::thread> threads_;
};

} // namespace rt
