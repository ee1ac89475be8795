#include "sys/system_control.h"

#include <cstdio>

#include "sys/host_record.h"

namespace kv::sys {

// A console runtime never ends the session; a test still sees what was asked.
void RequestSystemExit(uint32_t flags) {
  char line[32];
  std::snprintf(line, sizeof line, "EXITWINDOWS %u", flags);
  RecordHostEvent(line);
}

}  // namespace kv::sys
