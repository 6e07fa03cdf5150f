#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine runs until its
// first co_await when started, then resumes once per frame (after the frame
// callbacks) when what it waits for has happened. It stops with its component,
// or when the component's object becomes inactive.
//
//   rt::Routine Blink() {
//       co_await rt::WaitSeconds(0.2f);     // scaled time
//       co_await rt::WaitUnscaled(1.0f);    // real time, runs at time scale 0
//       co_await rt::NextFrame();
//       co_await StartRoutine(Other());     // waits until Other ends
//   }
#include "Runtime/Core/Coroutine.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace rt {

struct RoutineWait {
    enum class Kind { None, Scaled, Unscaled, Frame, Routine, Until };
    Kind kind = Kind::None;
    double until = 0;          // Scaled/Unscaled: resume at this time
    long frame = 0;            // Frame: resume once the frame count passes this
    std::uint64_t routine = 0; // Routine: resume when it has ended
    std::function<bool()> predicate;
};

class Routine final {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(CoroutineHandle<promise_type>::from_promise(*this)); }
        SuspendAlways initial_suspend() noexcept { return {}; }
        SuspendAlways final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = CoroutineHandle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine; co_await it to wait for its end.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;

    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Routine, 0, 0, id, {}};
    }
    void await_resume() const noexcept {}
};

// A constructor of their own: clang 14 has no parenthesised aggregate initialisation.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUnscaled {
    explicit WaitUnscaled(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::Until, 0, 0, 0, predicate};
    }
    void await_resume() const noexcept {}
};

} // namespace rt
