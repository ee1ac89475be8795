// Ending the session: shut down or restart the system.
#pragma once
#include <cstdint>

namespace kv::sys {

// Shut-down flags as the window manager numbers them.
constexpr uint32_t kShutDown = 1;
constexpr uint32_t kRestart = 66;  // reboot, and force programs that do not answer

// Asks the system to end the session with the flags; the answer is not reported. While
// a test records host events (host_record.h), the line "EXITWINDOWS <flags>" is recorded
// instead. The POSIX build does nothing else.
void RequestSystemExit(uint32_t flags);

}  // namespace kv::sys
