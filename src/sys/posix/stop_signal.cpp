#include "sys/stop_signal.h"

#include <csignal>
#include <initializer_list>

namespace kv::sys {

namespace {

volatile std::sig_atomic_t g_stop = 0;

void NoteStop(int) { g_stop = 1; }

}  // namespace

// Ctrl+C, and the stops a terminal or a service manager sends (SIGHUP when the terminal
// goes, SIGTERM from `timeout`, `kill` and service managers), end the program as a stop by
// the user: the run ends at the next message pass with its tables closed. Without
// SA_RESTART a read that waits for input returns at once; SA_RESETHAND leaves the second
// signal to its default action.
void WatchStopSignal() {
  struct sigaction action = {};
  action.sa_handler = NoteStop;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool StopSignalled() { return g_stop != 0; }

}  // namespace kv::sys
