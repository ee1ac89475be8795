// Today's date in local time.
#pragma once

namespace kv::sys {

struct CivilDate {
  int year;   // e.g. 2026
  int month;  // 1..12
  int day;    // 1..31
};

CivilDate LocalToday();

}  // namespace kv::sys
