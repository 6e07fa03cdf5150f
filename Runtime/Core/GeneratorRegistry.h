#pragma once
// Values made by name from registered generators: the first use generates one,
// and Prefetch makes the rest on the worker pool ahead of time. Whoever needs a
// value first makes it (a value already being made elsewhere is waited for), so a
// lookup never waits behind work it does not need. Generators must be pure: a
// value is then the same whichever thread made it and whenever.
#include "Runtime/Core/WorkerPool.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace rt {

template <class T> class GeneratorRegistry final {
public:
    using Generator = std::function<T()>;

    // Registration happens before any lookup or prefetch (at static set-up).
    explicit GeneratorRegistry(std::vector<std::pair<std::string, Generator>> generators) {
        for (auto& [name, generator] : generators) {
            auto entry = std::make_shared<Entry>();
            entry->generator = std::move(generator);
            names_.push_back(name);
            entries_.emplace(std::move(name), std::move(entry));
        }
    }

    bool Has(const std::string& name) const { return entries_.count(name) > 0; }
    // In registration order.
    const std::vector<std::string>& names() const { return names_; }

    // The value (null for an unknown name), made now on this thread if nobody has.
    const T* Get(const std::string& name) {
        Entry* entry = Find(name);
        if (!entry)
            return nullptr;
        const auto start = Clock::now();
        std::unique_lock lock(entry->mutex);
        MakeHere(*entry, lock);
        lookupSeconds_ += std::chrono::duration<double>(Clock::now() - start).count();
        return &*entry->value;
    }

    // Moves the value out: the caller keeps it, and a later Get makes it again.
    std::optional<T> Take(const std::string& name) {
        Entry* entry = Find(name);
        if (!entry)
            return std::nullopt;
        const auto start = Clock::now();
        std::unique_lock lock(entry->mutex);
        MakeHere(*entry, lock);
        lookupSeconds_ += std::chrono::duration<double>(Clock::now() - start).count();
        std::optional<T> out = std::move(entry->value);
        entry->value.reset();
        entry->state = State::Idle;
        return out;
    }

    // Take without waiting: the value arrives in the future when a worker of the
    // pool has made it (queued now unless it is queued or being made already). Null
    // at once for an unknown name. One promise per name at a time.
    std::shared_future<T> TakeLater(const std::string& name, WorkerPool& pool = WorkerPool::Shared()) {
        auto it = entries_.find(name);
        if (it == entries_.end())
            return Ready(T{});
        const std::shared_ptr<Entry>& entry = it->second;
        std::shared_future<T> future;
        {
            std::lock_guard lock(entry->mutex);
            entry->promise.emplace();
            future = entry->promise->get_future().share();
            if (entry->state == State::Made) {
                Deliver(*entry);
                return future;
            }
        }
        Queue(entry, pool);
        return future;
    }

    // Get without waiting: the value, kept here as Get keeps it, arrives in the future
    // when a worker of the pool has made it (queued now unless it is queued or being
    // made already); at once when made. Empty at once for an unknown name.
    std::shared_future<T> GetLater(const std::string& name, WorkerPool& pool = WorkerPool::Shared()) {
        auto it = entries_.find(name);
        if (it == entries_.end())
            return Ready(T{});
        const std::shared_ptr<Entry>& entry = it->second;
        std::shared_future<T> future;
        {
            std::lock_guard lock(entry->mutex);
            if (entry->state == State::Made)
                return Ready(*entry->value);
            if (!entry->kept.valid()) {
                entry->keptPromise.emplace();
                entry->kept = entry->keptPromise->get_future().share();
            }
            future = entry->kept;
        }
        Queue(entry, pool);
        return future;
    }

    // Seconds callers of Get and Take spent making or waiting, for start-up figures.
    double lookupSeconds() const { return lookupSeconds_; }

    // Queues every value not made yet on the pool, in registration order.
    void Prefetch(WorkerPool& pool = WorkerPool::Shared()) { Prefetch(names_, pool); }
    void Prefetch(const std::vector<std::string>& names, WorkerPool& pool = WorkerPool::Shared()) {
        for (const std::string& name : names) {
            auto it = entries_.find(name);
            if (it == entries_.end())
                continue;
            Queue(it->second, pool);
        }
    }

    // Forgets every value made (for benchmarks that time generation); waits for
    // values being made. Get, Take and Clear are for the main thread.
    void Clear() {
        for (auto& named : entries_) {
            auto& entry = named.second; // a plain reference: lambdas cannot capture bindings in clang 14
            std::unique_lock lock(entry->mutex);
            entry->changed.wait(lock, [&] { return entry->state != State::Making; });
            entry->value.reset();
            entry->state = State::Idle;
            entry->kept = {};
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    enum class State { Idle, Making, Made };
    struct Entry {
        std::mutex mutex;
        std::condition_variable changed;
        Generator generator;
        State state = State::Idle;
        bool queued = false; // a prefetch task will make it unless someone does first
        std::optional<T> value;
        std::optional<std::promise<T>> promise;     // a TakeLater waiting for the value
        std::optional<std::promise<T>> keptPromise; // GetLater's, kept until made
        std::shared_future<T> kept;                 // what GetLater hands out
    };

    static std::shared_future<T> Ready(T value) {
        std::promise<T> made;
        made.set_value(std::move(value));
        return made.get_future().share();
    }

    static void Queue(std::shared_ptr<Entry> entry, WorkerPool& pool) {
        {
            std::lock_guard lock(entry->mutex);
            if (entry->state != State::Idle || entry->queued)
                return;
            entry->queued = true;
        }
        // The task shares the entry, so it stays safe whichever of the pool and
        // this registry goes first at exit.
        pool.Post([entry] {
            std::unique_lock lock(entry->mutex);
            if (entry->queued)
                Make(*entry, lock);
        });
    }

    // A made value goes to the futures of GetLater (a copy) and of a waiting
    // TakeLater, which takes it out.
    static void Deliver(Entry& entry) {
        if (entry.state != State::Made)
            return;
        if (entry.keptPromise) {
            entry.keptPromise->set_value(*entry.value);
            entry.keptPromise.reset();
        }
        if (!entry.promise)
            return;
        entry.promise->set_value(std::move(*entry.value));
        entry.promise.reset();
        entry.value.reset();
        entry.state = State::Idle;
    }

    // Makes the value for Get or Take; one that went to a promise meanwhile is made again.
    static void MakeHere(Entry& entry, std::unique_lock<std::mutex>& lock) {
        do
            Make(entry, lock);
        while (entry.state != State::Made);
    }

    Entry* Find(const std::string& name) {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : it->second.get();
    }

    static void Make(Entry& entry, std::unique_lock<std::mutex>& lock) {
        if (entry.state == State::Making)
            entry.changed.wait(lock, [&] { return entry.state != State::Making; });
        if (entry.state == State::Made)
            return;
        entry.state = State::Making;
        entry.queued = false;
        lock.unlock();
        T value = entry.generator();
        lock.lock();
        entry.value = std::move(value);
        entry.state = State::Made;
        Deliver(entry);
        entry.changed.notify_all();
    }

    std::map<std::string, std::shared_ptr<Entry>> entries_;
    std::vector<std::string> names_;
    double lookupSeconds_ = 0;
};

} // namespace rt
