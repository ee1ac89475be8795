#include "sys/stop_signal.h"

#include <csignal>

namespace kv::sys {

namespace {

volatile std::sig_atomic_t g_stop = 0;

void NoteStop(int) { g_stop = 1; }

}  // namespace

// Without SA_RESTART a read that waits for input returns at once; SA_RESETHAND leaves
// the second signal to its default action.
void WatchStopSignal() {
  struct sigaction action = {};
  action.sa_handler = NoteStop;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

bool StopSignalled() { return g_stop != 0; }

}  // namespace kv::sys
