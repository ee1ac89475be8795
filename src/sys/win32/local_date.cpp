/*
 * Gives today's date in the computer's local time.
 */
#include <windows.h>

#include "sys/local_date.h"

namespace kv::sys {

CivilDate LocalToday() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay};
}

}  // namespace kv::sys
