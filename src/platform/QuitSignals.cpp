#include "platform/QuitSignals.h"

#include <signal.h>
#include <time.h>

#include <initializer_list>

namespace inlay::QuitSignals {
namespace {

// Seconds after the first signal from which another one ends the program:
// `timeout` and some service managers send the same signal twice at once,
// and those must not cut the quit short.
constexpr time_t kImpatientSeconds = 2;

volatile sig_atomic_t g_received = 0;
volatile time_t g_firstAt = 0;

void OnSignal(int signal) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (g_received && now.tv_sec - g_firstAt >= kImpatientSeconds) {
        ::signal(signal, SIG_DFL);
        raise(signal);
        return;
    }
    if (!g_received) g_firstAt = now.tv_sec;
    g_received = 1;
}

}  // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool Received() {
    return g_received != 0;
}

}  // namespace inlay::QuitSignals
