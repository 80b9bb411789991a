/*
 * Turns quit signals into a number the main loop can poll: Catch installs one handler for the
 * three of them, the handler stores which came, and caught reads it back.
 */
#include "platform/backend/quit_signals.h"

#include <atomic>
#include <csignal>

namespace platform {

namespace {
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch a lock-free flag");

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Relaxed order is enough, because the number is the whole message and no other data goes with it.
void RecordQuitSignal(int signal) { caughtSignal.store(signal, std::memory_order_relaxed); }
} // namespace

void QuitSignals::Catch() {
    struct sigaction action {};
    action.sa_handler = RecordQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restarting keeps the save's reads and writes from failing half-way with EINTR.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : kQuitSignals) sigaction(signal, &action, nullptr);
}

int QuitSignals::caught() { return caughtSignal.load(std::memory_order_relaxed); }

const char* QuitSignals::Name(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

} // namespace platform
