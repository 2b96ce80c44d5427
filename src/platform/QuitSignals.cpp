#include "platform/QuitSignals.h"

#include <signal.h>

#include <initializer_list>

namespace inlay::QuitSignals {
namespace {

volatile sig_atomic_t g_received = 0;

void OnSignal(int) {
    g_received = 1;
}

}  // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // The default comes back after the first: a second Ctrl-C is not kept waiting.
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool Received() {
    return g_received != 0;
}

}  // namespace inlay::QuitSignals
