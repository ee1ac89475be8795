#include <cstdio>

#include "db/db_engine.h"

namespace kv::db {

int DbMessageId(int number) {
  switch (number) {
    case 2: case 3: case 800: return 601;  // file not found
    case 100: case 501: return 608;        // key field not in order
    case 601: return 611;                  // bad key expression
    case 602: return 612;
    case 603: return 613;
    case 604: return 614;
    case 605: return 615;
    case 801: return 602;  // structure description: name repeated
    case 802: return 603;  //   bad length
    case 803: return 604;  //   bad decimals
    default: return 600;   // "dB-Fehler: " with the number
  }
}

void dB_Error(DbEngine& engine, int number, std::string_view text) {
  if (number == 0) {
    engine.pendingId = 0;
    engine.pendingNumber = 0;
    engine.pendingText.clear();
    return;
  }
  KString extra;
  int id = DbMessageId(number);
  if (id == 600) {
    char digits[16];
    int n = std::snprintf(digits, sizeof digits, "%d ", number);
    extra.append(digits, static_cast<size_t>(n));
  }
  if (text.empty()) {
    extra.append('!');
  } else {
    extra.append(": ");
    extra.append(text);
  }
  engine.pendingId = static_cast<int16_t>(id);
  engine.pendingNumber = number;
  engine.pendingText = extra;
}

}  // namespace kv::db
