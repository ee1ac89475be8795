// The date and time of the computer.
#pragma once
#include <cstdint>

namespace kv::sys {

struct LocalTime {
  int year = 0, month = 0, day = 0;  // month and day from 1
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// The current local date and time.
LocalTime CurrentLocalTime();
// Milliseconds since midnight of the current UTC time.
uint32_t UtcMillisecondsSinceMidnight();

}  // namespace kv::sys
