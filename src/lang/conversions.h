// The two text-to-number conversions used wherever text becomes a number: string
// variables in expressions, INPUT into numeric variables and the input dialogs.
#pragma once
#include <cmath>
#include <cstdint>
#include <string_view>

namespace kv {

struct IntegerConversion {
  int32_t value = 0;  // on failure: what had been accumulated, without the sign
  bool complete = false;  // the whole text was a number that fits
};

struct FloatConversion {
  double value = 0;  // on failure: the mantissa of the digits read, unscaled and unsigned
  bool complete = false;
};

// Leading blanks, then "-", "+" or "$" (hexadecimal, no sign), then digits. A decimal step
// is taken only while the value is at most 214748364, a hexadecimal one while it is at
// most 0x0FFFFFFF. Hexadecimal values are 32-bit patterns: "$FFFFFFFF" is -1.
IntegerConversion TextToInteger(std::string_view text);

// Leading blanks, an optional sign, digits, an optional "." with digits, an optional
// exponent "E"/"e" with optional sign and digits. The decimal separator is always ".".
FloatConversion TextToFloat(std::string_view text);

// Truncates toward zero into 32 bits; 0 when the magnitude exceeds 2147483647.
inline int32_t TruncateToInteger(double value) {
  return std::fabs(value) <= 2147483647.0 ? static_cast<int32_t>(value) : 0;  // NaN: 0
}

}  // namespace kv
