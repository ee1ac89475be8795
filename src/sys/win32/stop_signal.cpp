#include "sys/stop_signal.h"

#include <csignal>

namespace kv::sys {

namespace {

volatile std::sig_atomic_t g_stop = 0;

// The C runtime resets a handled signal to its default action, so a second one ends
// the process.
void NoteStop(int) { g_stop = 1; }

}  // namespace

void WatchStopSignal() {
  std::signal(SIGINT, NoteStop);
  std::signal(SIGBREAK, NoteStop);
}

bool StopSignalled() { return g_stop != 0; }

}  // namespace kv::sys
