/*
 * The handler only stores the first signal's number, which the program polls through received()
 * and, once wound down, raises again with EndByReceivedSignal.
 */
#include "Runtime/Platform/StopSignals.h"

#include <SDL.h>

#include <csignal>

namespace rt {

namespace {

volatile std::sig_atomic_t gReceived = 0;

extern "C" void OnStopSignal(int signal) {
    if (gReceived != 0) { // asked twice: no more waiting
        std::signal(signal, SIG_DFL);
        // The signal is blocked while its handler runs, so the default action takes effect on
        // return.
        std::raise(signal);
        return;
    }
    gReceived = signal;
}

} // namespace

void StopSignals::Install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts are resumed where possible instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignals::received() { return gReceived; }

void StopSignals::EndByReceivedSignal() {
    const int signal = gReceived;
    if (signal == 0)
        return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace rt
