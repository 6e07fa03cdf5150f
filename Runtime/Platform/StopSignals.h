#pragma once
// SIGINT and SIGTERM (Ctrl-C, `timeout`, a CI time limit) taken as a request to stop:
// the frame loops end after the frame under way, and the program then ends as after
// a quit, writing what is pending. A second signal while it winds down ends it at
// once. SDL is told to keep its own handlers out (it would turn the signal into a
// quit event, which a headless loop never reads).
namespace rt {

class StopSignals final {
public:
    // Idempotent; before SDL starts its event system, so that SDL leaves them alone.
    static void Install();
    // The signal that asked for the stop, 0 while none has.
    static int received();
    // After the program's own ending: if a signal asked for it, ends the process by
    // that signal (its default action), so the caller sees how the run ended.
    static void EndByReceivedSignal();
};

} // namespace rt
