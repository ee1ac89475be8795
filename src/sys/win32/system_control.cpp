/*
 * Passes the flags to ExitWindowsEx or, while host events are being recorded, records them as a
 * line and leaves Windows running.
 */
#include <windows.h>

#include <cstdio>

#include "sys/host_record.h"
#include "sys/system_control.h"

namespace kv::sys {

void RequestSystemExit(uint32_t flags) {
  if (HostRecording()) {
    char line[32];
    std::snprintf(line, sizeof line, "EXITWINDOWS %u", flags);
    RecordHostEvent(line);
    return;
  }
  ExitWindowsEx(flags, 0);
}

}  // namespace kv::sys
