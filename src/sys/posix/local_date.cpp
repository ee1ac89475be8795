/*
 * Gives today's date in the local time zone, with full year and month 1-12.
 */
#include "sys/local_date.h"

#include <ctime>

namespace kv::sys {

CivilDate LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

}  // namespace kv::sys
