#include "lang/conversions.h"

#include <charconv>
#include <cmath>

namespace kv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

size_t SkipBlanks(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  return i;
}

// Digits times ten to the power `exponent`, correctly rounded; out of range gives
// infinity or zero as the extended-precision value would after narrowing.
double ScaleDigits(const char* digits, int count, long exponent) {
  while (count > 0 && *digits == '0') ++digits, --count;
  if (count == 0) return 0;
  // Up to 15 digits and a power of ten up to 10^22 are exact doubles: one operation
  // rounds correctly.
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (count <= 15 && exponent >= -22 && exponent <= 22) {
    int64_t m = 0;
    for (int i = 0; i < count; ++i) m = m * 10 + (digits[i] - '0');
    double v = static_cast<double>(m);
    return exponent >= 0 ? v * kPowers[exponent] : v / kPowers[-exponent];
  }
  char buf[300];
  int n = 0;
  for (int i = 0; i < count && n < 280; ++i) buf[n++] = digits[i];
  long dropped = count - n;  // digits beyond any double's precision still scale the value
  long e = exponent + dropped;
  if (e > 99999) e = 99999;
  if (e < -99999) e = -99999;
  buf[n++] = 'e';
  auto tail = std::to_chars(buf + n, buf + sizeof buf, e);
  double value = 0;
  auto r = std::from_chars(buf, tail.ptr, value);
  if (r.ec == std::errc::result_out_of_range) return count + e > 0 ? HUGE_VAL : 0.0;
  return value;
}

}  // namespace

IntegerConversion TextToInteger(std::string_view t) {
  size_t i = SkipBlanks(t);
  bool negative = false, hex = false;
  if (i < t.size() && t[i] == '-') {
    negative = true;
    ++i;
  } else if (i < t.size() && t[i] == '+') {
    ++i;
  } else if (i < t.size() && t[i] == '$') {
    hex = true;
    ++i;
  }
  uint32_t value = 0;
  int digits = 0;
  bool stopped = false;  // a character that is no digit, or a digit that no longer fits
  for (; i < t.size(); ++i) {
    if (hex) {
      int d = HexDigit(t[i]);
      if (d < 0 || value > 0x0FFFFFFFu) { stopped = true; break; }
      value = value * 16 + static_cast<uint32_t>(d);
    } else {
      if (!IsDigit(t[i]) || value > 214748364u) { stopped = true; break; }
      value = value * 10 + static_cast<uint32_t>(t[i] - '0');
    }
    ++digits;
  }
  IntegerConversion out;
  out.value = static_cast<int32_t>(value);
  if (stopped || digits == 0) return out;
  if (hex) {
    out.complete = true;
  } else if (negative) {
    out.complete = value <= 2147483648u;
    if (out.complete) out.value = static_cast<int32_t>(0u - value);
  } else {
    out.complete = value <= 2147483647u;
  }
  return out;
}

FloatConversion TextToFloat(std::string_view t) {
  size_t i = SkipBlanks(t);
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  // Digits beyond the buffer cannot change a double: integer digits only scale the value.
  char mantissa[256];
  int count = 0, stored = 0, fraction = 0;
  long unstoredIntegerDigits = 0;
  while (i < t.size() && IsDigit(t[i])) {
    if (stored < 255) mantissa[stored++] = t[i]; else ++unstoredIntegerDigits;
    ++count;
    ++i;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) {
      if (stored < 255) {
        mantissa[stored++] = t[i];
        ++fraction;
      }
      ++count;
      ++i;
    }
  }
  bool complete = count > 0;
  long exponent = 0;
  if (complete && i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativeExponent = t[i++] == '-';
    int exponentDigits = 0;
    while (i < t.size() && IsDigit(t[i])) {
      if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
      ++i;
      ++exponentDigits;
    }
    if (negativeExponent) exponent = -exponent;
    complete = exponentDigits > 0;
  }
  // A text ending in "." is no number: the last character read must be a digit.
  if (complete && !IsDigit(t[i - 1])) complete = false;
  complete = complete && i == t.size();
  FloatConversion out;
  out.complete = complete;
  if (!complete) {
    out.value = ScaleDigits(mantissa, stored, unstoredIntegerDigits);
    return out;
  }
  double v = ScaleDigits(mantissa, stored, exponent - fraction + unstoredIntegerDigits);
  out.value = negative ? -v : v;
  return out;
}

}  // namespace kv
