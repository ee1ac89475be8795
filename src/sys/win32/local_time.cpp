/*
 * Reads the system clock, either as local date and time or as milliseconds of the UTC day.
 */
#include <windows.h>

#include "sys/local_time.h"

namespace kv::sys {

LocalTime CurrentLocalTime() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

uint32_t UtcMillisecondsSinceMidnight() {
  SYSTEMTIME t;
  GetSystemTime(&t);
  // 12:30:15.250 gives 45,015,250; the largest ordinary result is 86,399,999.
  return ((t.wHour * 60u + t.wMinute) * 60u + t.wSecond) * 1000u + t.wMilliseconds;
}

}  // namespace kv::sys
