/*
 * Monotonic milliseconds cut to 32 bits, wrapping after about 49.7 days; setting the system time
 * does not move them.
 */
#include "sys/clock.h"

#include <ctime>

namespace kv::sys {

uint32_t TickCount() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint32_t>(static_cast<uint64_t>(t.tv_sec) * 1000u + static_cast<uint64_t>(t.tv_nsec) / 1000000u);
}

}  // namespace kv::sys
