/*
 * Turns a number into right-aligned text: floats take the fixed-point path, other type tags the
 * integer path, and both end in the shared padding step.
 */
#include "lang/str_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "lang/decimal_digits.h"

namespace kv {

namespace {

KString RightAligned(const char* text, int length, int width) {
  KString out;
  for (int i = length; i < width && out.size() < KString::kMax; ++i) out.append(' ');
  out.append(text, static_cast<size_t>(length));
  return out;
}

KString IntegerText(int32_t value, int width) {
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  return RightAligned(text, n, width);
}

KString FixedText(double value, int decimals, int width) {
  if (!std::isfinite(value)) {
    const char* word = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    return RightAligned(word, static_cast<int>(std::strlen(word)), width);
  }
  DecimalDigits d;
  FixedDigits(value, decimals, d);
  char text[DecimalDigits::kCapacity + 2];
  int n = 0;
  if (value < 0) text[n++] = '-';  // a negative zero has no sign
  // The exponent is the index of the first digit after the point: digits 1250 with exponent 2 give
  // 12.50, and no point is written when the digits end there.
  for (int i = 0; i < d.count; ++i) {
    if (i == d.exponent) text[n++] = '.';
    text[n++] = d.digits[i];
  }
  // An over-long number loses its last characters, not its first.
  if (n > KString::kMax) n = KString::kMax;
  return RightAligned(text, n, width);
}

}  // namespace

KString StrText(Type type, int32_t integer, double real, int width, int decimals) {
  return type == Type::Float ? FixedText(real, decimals, width) : IntegerText(integer, width);
}

}  // namespace kv
