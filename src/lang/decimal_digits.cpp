#include "lang/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kv {

namespace {

// True when 2 * |x| * 10^places is an odd integer: |x| lies exactly halfway between two
// numbers with `places` decimals (places may be negative: halfway between tens, ...).
bool IsHalfway(double ax, int places) {
  if (ax == 0 || !std::isfinite(ax)) return false;
  int e = 0;
  const double m = std::frexp(ax, &e);  // ax = m * 2^e, 0.5 <= m < 1
  auto mantissa = static_cast<uint64_t>(std::ldexp(m, 53));
  int exponent = e - 53;  // ax = mantissa * 2^exponent
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++exponent;
  }
  // 2 * mantissa * 2^exponent * 10^places = mantissa * 5^places * 2^(exponent + 1 + places)
  if (places >= 0) return exponent + 1 + places == 0;
  const int q = -places;
  if (exponent + 1 != q || q > 22) return false;  // 5^23 exceeds any 53-bit mantissa
  uint64_t five = 1;
  for (int i = 0; i < q; ++i) five *= 5;
  return mantissa % five == 0;
}

// Adds one unit in the last digit; a carry out of the first digit puts a 1 in front.
// Returns true when that happened.
bool Increment(DecimalDigits& d) {
  for (int i = d.count - 1; i >= 0; --i) {
    if (d.digits[i] != '9') {
      ++d.digits[i];
      return false;
    }
    d.digits[i] = '0';
  }
  for (int i = d.count; i > 0; --i) d.digits[i] = d.digits[i - 1];
  d.digits[0] = '1';
  ++d.count;
  return true;
}

// The exact decimal text of ax, rounded to `precision` places (fixed) or digits after the
// first (scientific), a half to even; terminated. to_chars is exact on every platform and
// independent of the C locale.
void DigitText(double ax, std::chars_format form, int precision, char* text, size_t size) {
  auto r = std::to_chars(text, text + size - 1, ax, form, precision);
  *(r.ec == std::errc() ? r.ptr : text) = '\0';
}

// Copies the digits of a decimal text into `out`, stopping at the exponent letter.
void TakeDigits(const char* text, DecimalDigits& out, int* beforePoint) {
  out.count = 0;
  *beforePoint = -1;
  for (const char* p = text; *p && *p != 'e' && out.count < DecimalDigits::kCapacity - 1; ++p) {
    if (*p == '.') {
      *beforePoint = out.count;
    } else {
      out.digits[out.count++] = *p;
    }
  }
  if (*beforePoint < 0) *beforePoint = out.count;
}

int ClampPlaces(int n) { return n < 0 ? 0 : (n > 255 ? 255 : n); }

}  // namespace

void FixedDigits(double x, int places, DecimalDigits& out) {
  const double ax = std::fabs(x);
  places = ClampPlaces(places);
  char text[DecimalDigits::kCapacity + 8];
  // The text is rounded correctly; only an exact half needs the other direction, and then
  // the digits with one more place are exact and end in 5.
  const bool halfway = IsHalfway(ax, places);
  DigitText(ax, std::chars_format::fixed, halfway ? places + 1 : places, text, sizeof text);
  TakeDigits(text, out, &out.exponent);
  if (halfway) {
    --out.count;  // the 5
    if (Increment(out)) ++out.exponent;
  }
}

void SignificantDigits(double x, int significant, DecimalDigits& out) {
  const double ax = std::fabs(x);
  significant = significant < 1 ? 1 : (significant > 255 ? 255 : significant);
  char text[DecimalDigits::kCapacity + 8];
  int point = 0;
  if (ax != 0) {
    // With one digit more, an exact half is printed exactly; its exponent is then the
    // exponent of the value itself.
    DigitText(ax, std::chars_format::scientific, significant, text, sizeof text);
    const char* e = text;
    while (*e && *e != 'e') ++e;
    const int exponent = *e ? std::atoi(e + 1) : 0;
    if (IsHalfway(ax, significant - 1 - exponent)) {
      TakeDigits(text, out, &point);
      --out.count;
      out.exponent = exponent;
      if (Increment(out)) {
        --out.count;  // 999.5 -> 1000: one digit too many, the last is a 0
        ++out.exponent;
      }
      return;
    }
  }
  DigitText(ax, std::chars_format::scientific, significant - 1, text, sizeof text);
  TakeDigits(text, out, &point);
  const char* e = text;
  while (*e && *e != 'e') ++e;
  out.exponent = *e ? std::atoi(e + 1) : 0;
}

}  // namespace kv
