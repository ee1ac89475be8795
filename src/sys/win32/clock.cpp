/*
 * Hands out the system's millisecond tick count, which wraps to zero after about 49.7 days.
 */
#include "sys/clock.h"

#include <windows.h>

namespace kv::sys {

uint32_t TickCount() { return GetTickCount(); }

}  // namespace kv::sys
