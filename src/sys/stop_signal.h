// Ctrl+C (and Ctrl+Break) for a host without a window: the first one is noted for the
// runtime to stop at its next message pass; a second one ends the process at once.
#pragma once

namespace kv::sys {

void WatchStopSignal();
bool StopSignalled();

}  // namespace kv::sys
