/*
 * Runs queued tasks on a few threads and splits loops across them. Posting adds a task to a deque
 * under the mutex and wakes one worker, which takes from the front and runs the task with the lock
 * released. ParallelFor queues its helpers at the front and works on the loop in the calling
 * thread too. With no threads, the queues wait for RunQueued, which runs tasks in its caller
 * through RunOne.
 */
#include "Runtime/Core/WorkerPool.h"

#include "Runtime/Core/Threads.h"

#include <algorithm>
#include <chrono>
#include <memory>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace rt {

namespace {

// hardware_concurrency may return 0 when the count is unknown; the clamp turns the resulting -1
// into one thread. Two cores give 1, eight give 7 cut to 3.
int PoolThreads() {
    if constexpr (!kHasThreads)
        return 0;
    // Keep one core for the main thread; the rest of the machine belongs to others.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 3);
}

} // namespace

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(PoolThreads(), false, true);
    return pool;
}

WorkerPool& WorkerPool::Background() {
    static WorkerPool pool(PoolThreads(), true, true);
    return pool;
}

WorkerPool::WorkerPool(int threads) : WorkerPool(threads, false, false) {}

WorkerPool::WorkerPool(int threads, bool behind, bool program) : program_(program) {
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this, behind] { Work(behind); });
}

WorkerPool::~WorkerPool() {
    // The program's pools end with it; a pool of one's own (a test's) says nothing.
    if (program_)
        shuttingDown_ = true;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a worker between testing its condition and falling asleep cannot
        // miss the wake-up below.
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void WorkerPool::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void WorkerPool::PostFront(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_front(std::move(task));
    }
    wake_.notify_one();
}

void WorkerPool::Work(bool behind) {
#ifdef __linux__
    if (behind) // nice is per thread on Linux
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#else
    (void)behind;
#endif
    // Makes a ParallelFor called inside a task take its helpers from this same pool.
    current_ = this;
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_)
                return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

bool WorkerPool::RunOne() {
    std::function<void()> task;
    {
        std::lock_guard lock(mutex_);
        if (tasks_.empty())
            return false;
        task = std::move(tasks_.front());
        tasks_.pop_front();
    }
    current_ = this;
    task();
    current_ = nullptr;
    return true;
}

bool WorkerPool::RunQueued(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    // The clock is read after a task, so one runs even for 0 seconds and a long one may overrun
    // the limit.
    do {
        if (!Shared().RunOne() && !Background().RunOne())
            return false;
    } while (Clock::now() < until);
    std::lock_guard shared(Shared().mutex_);
    std::lock_guard background(Background().mutex_);
    return !Shared().tasks_.empty() || !Background().tasks_.empty();
}

void WorkerPool::ParallelFor(int count, const std::function<void(int)>& body) {
    if (count <= 0)
        return;
    // Shared with the helpers, which may start after the caller has returned: they
    // then find nothing left and never touch body.
    struct Loop {
        std::atomic<int> next{0};
        int count = 0;
        const std::function<void(int)>* body = nullptr;
        std::mutex mutex;
        std::condition_variable finished;
        int done = 0;
    };
    auto loop = std::make_shared<Loop>();
    loop->count = count;
    loop->body = &body;
    auto run = [](Loop& l) {
        // fetch_add gives each index to one thread; a late helper draws a number at or past count
        // and leaves.
        for (int i; (i = l.next.fetch_add(1)) < l.count;) {
            (*l.body)(i);
            std::lock_guard lock(l.mutex);
            if (++l.done == l.count)
                l.finished.notify_all();
        }
    };
    WorkerPool& pool = current_ ? *current_ : Shared();
    // The caller is a worker too: with three threads, count 3 asks for 2 helpers and count 1 for
    // none.
    const int helpers = std::min(pool.threads(), count - 1);
    for (int h = 0; h < helpers; ++h)
        pool.PostFront([loop, run] { run(*loop); });
    run(*loop);
    std::unique_lock lock(loop->mutex);
    // Waits for finished calls, not claimed indices: a helper may still be inside body, which
    // belongs to the caller.
    loop->finished.wait(lock, [&] { return loop->done == loop->count; });
}

} // namespace rt
