// MOUSECURSOR's numbers: the system's cursors and the runtime's own "DRUCKER".
#pragma once
#include <cstdint>

namespace kv {

struct CursorChoice {
  enum Kind : uint8_t { None, System, Own } kind = None;
  uint16_t systemId = 0;       // IDC_ value of a system cursor
  const char* name = nullptr;  // resource name of one of the runtime's cursors
};

// The cursor of number n (0..16); kind None for any other number.
CursorChoice CursorFor(int32_t n);

inline constexpr char kPrinterCursor[] = "DRUCKER";

}  // namespace kv
