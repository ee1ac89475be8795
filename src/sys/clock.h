// Time from the operating system.
#pragma once
#include <cstdint>

namespace kv::sys {

// Milliseconds since the system started, wrapping at 32 bits.
uint32_t TickCount();

}  // namespace kv::sys
