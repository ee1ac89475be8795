/*
 * Reads the real-time clock, once as local calendar fields and once as milliseconds into the UTC
 * day.
 */
#include <time.h>

#include "sys/local_time.h"

namespace kv::sys {

LocalTime CurrentLocalTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm t{};
  localtime_r(&now.tv_sec, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
          static_cast<int>(now.tv_nsec / 1000000)};
}

uint32_t UtcMillisecondsSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The remainder drops whole days: 90000 s and 250 ms give 3600 s, so 3600250.
  return static_cast<uint32_t>((now.tv_sec % 86400) * 1000 + now.tv_nsec / 1000000);
}

}  // namespace kv::sys
