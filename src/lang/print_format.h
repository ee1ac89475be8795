// The number and text widths of the text output commands (DECIMALS, NUMBERWIDTH, TEXTWIDTH).
#pragma once
#include <cstdint>

namespace kv {

struct PrintFormat {
  int32_t decimals = 6;     // decimals of the fixed-point form
  int32_t numberWidth = 0;  // numbers are right-aligned in this width; 0: as wide as needed
  int32_t textWidth = 0;    // texts are padded to this width by PRINT
};

}  // namespace kv
