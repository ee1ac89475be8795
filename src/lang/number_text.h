// Text forms of numbers: the display form set by DECIMALS and NUMBERWIDTH, and the
// 20-decimal literal form that operator results pass through.
#pragma once
#include <cstdint>

#include "core/kstring.h"

namespace kv {

class CommandTable;

// The number text settings of the text output commands.
struct PrintFormat {
  int32_t decimals = 6;     // decimals of the fixed-point form
  int32_t numberWidth = 0;  // numbers are right-aligned in this width; 0: as wide as needed
  int32_t textWidth = 0;    // texts are padded to this width by PRINT
};

// Decimal integer right-aligned in the number width.
void FormatInteger(const PrintFormat& format, int32_t value, KString& out);
// Fixed-point with the set decimals, right-aligned in the number width.
void FormatFloat(const PrintFormat& format, double value, KString& out);
// The literal text of an operator result: fixed-point with 20 decimals, or the exponent
// form from 10^36 on. Returns the value that the text stands for.
double FormatOperationResult(double value, KString& out);

void RegisterNumberTextCommands(CommandTable& table);

}  // namespace kv
