// Decimal digits of a double, rounded at a given place with a half rounding away from
// zero. The digits are those of the double's exact binary value: 2.675 is stored as
// 2.67499999..., so it rounds to 2.67 at two places, while 2.5 and 0.125 are exact halves
// and round up.
#pragma once

namespace kv {

struct DecimalDigits {
  static constexpr int kCapacity = 640;  // 309 integer digits of the largest double + 255 places
  char digits[kCapacity];  // digit characters, no sign, no point, not terminated
  int count = 0;
  // Fixed: how many of the digits stand before the point. Significant: the power of ten of
  // the first digit (1234.5 to three digits is 123 with exponent 3).
  int exponent = 0;
};

// |x| with `places` digits after the point (0..255); the integer digits carry no leading
// zeros except a single 0 for values below 1.
void FixedDigits(double x, int places, DecimalDigits& out);

// |x| rounded to `significant` digits (1..255). Zero gives zeros with exponent 0.
void SignificantDigits(double x, int significant, DecimalDigits& out);

}  // namespace kv
