#include "lang/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/decimal_digits.h"
#include "lang/evaluator.h"

namespace kv {

namespace {

constexpr int kLiteralDecimals = 20;
constexpr double kExponentFormFrom = 1e36;
// Decimals beyond the string length change nothing that survives the cut at 255.
constexpr int kMaxDecimals = KString::kMax;
// 309 integer digits of the largest double, the sign, the point and 255 decimals.
constexpr int kFixedCapacity = 568;

void RightAlign(const char* text, int length, int width, KString& out) {
  out.clear();
  if (length > KString::kMax) length = KString::kMax;
  if (width > KString::kMax) width = KString::kMax;
  for (int pad = width - length; pad > 0; --pad) out.append(' ');
  out.append(text, static_cast<size_t>(length));
}

int ClampDecimals(int32_t decimals) {
  // A negative DECIMALS setting writes no decimals.
  return decimals < 0 ? 0 : decimals > kMaxDecimals ? kMaxDecimals : decimals;
}

// Integer-valued doubles below 2^63 need no rounding and no digit generator.
bool FormatWholeNumber(double value, int decimals, char* buf, int* length) {
  if (!(std::fabs(value) < 9.2e18) || value != std::trunc(value)) return false;
  auto r = std::to_chars(buf, buf + 32, static_cast<int64_t>(value));
  char* p = r.ptr;
  if (decimals > 0) {
    *p++ = '.';
    if (decimals == kLiteralDecimals) {
      std::memcpy(p, "00000000000000000000", kLiteralDecimals);  // an operator result: one fixed-size copy
    } else {
      std::memset(p, '0', static_cast<size_t>(decimals));
    }
    p += decimals;
  }
  *length = static_cast<int>(p - buf);
  return true;
}

// Fixed-point text with `decimals` places (0..255), a half rounding away from zero as in
// every other rounding of the language (@FORMAT$, the six-byte reals): 2.5 with no
// decimals is 3, 0.125 with two is 0.13. A negative value that rounds to zero keeps its
// sign (-0.00); a negative zero has none. Infinities and NaN are INF, -INF and NAN.
int FormatFixed(double value, int decimals, char* buf) {
  if (!std::isfinite(value)) {
    const char* word = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    const int n = static_cast<int>(std::strlen(word));
    std::memcpy(buf, word, static_cast<size_t>(n));
    return n;
  }
  if (value == 0) value = 0;  // no "-0.000000"
  int length = 0;
  if (FormatWholeNumber(value, decimals, buf, &length)) return length;
  DecimalDigits d;
  FixedDigits(value, decimals, d);
  if (value < 0) buf[length++] = '-';
  for (int i = 0; i < d.count; ++i) {
    if (i == d.exponent) buf[length++] = '.';
    buf[length++] = d.digits[i];
  }
  return length;
}

// The digits of an integer, written from the right two at a time into the last bytes
// before `end`; returns where they start.
char* WriteDecimal(int32_t value, char* end) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  uint32_t u = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char* p = end;
  while (u >= 100) {
    const uint32_t pair = u % 100;
    u /= 100;
    p -= 2;
    std::memcpy(p, kPairs + 2 * pair, 2);
  }
  if (u >= 10) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * u, 2);
  } else {
    *--p = static_cast<char>('0' + u);
  }
  if (value < 0) *--p = '-';
  return p;
}

}  // namespace

void FormatInteger(const PrintFormat& format, int32_t value, KString& out) {
  // At most 11 bytes, written before the middle of a buffer whose 16 bytes from their
  // start are copied at once; without padding (the usual case) they are the text.
  char buf[32];
  const char* start = WriteDecimal(value, buf + 16);
  const int length = static_cast<int>(buf + 16 - start);
  if (format.numberWidth <= length) {
    std::memcpy(out.data(), start, 16);
    out.setLength(length);
    return;
  }
  RightAlign(start, length, format.numberWidth, out);
}

namespace {

// The digits of a magnitude (0 has those of 1, as every even number those of the next):
// about log10 from its bit width, one more from the power of ten at that count on.
int DigitCount(uint32_t magnitude) {
  static constexpr uint32_t kPowers[] = {1,      10,      100,      1000,      10000,
                                         100000, 1000000, 10000000, 100000000, 1000000000};
  const uint32_t odd = magnitude | 1u;
  const int guess = (std::bit_width(odd) * 1233) >> 12;  // floor(log10(2^bits)), or one less
  return guess + (odd >= kPowers[guess] ? 1 : 0);
}

}  // namespace

int IntegerTextLength(const PrintFormat& format, int32_t value) {
  const uint32_t u = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  const int length = DigitCount(u) + (value < 0 ? 1 : 0);
  const int width = format.numberWidth < KString::kMax ? format.numberWidth : KString::kMax;
  return length < width ? width : length;
}

void FormatFloat(const PrintFormat& format, double value, KString& out) {
  char buf[kFixedCapacity];
  const int length = FormatFixed(value, ClampDecimals(format.decimals), buf);
  RightAlign(buf, length, format.numberWidth, out);
}

void FormatValueText(const PrintFormat& format, Type type, int32_t integer, double real, KString& out) {
  if (type == Type::Float) {
    FormatFloat(format, real, out);
  } else {
    FormatInteger(format, integer, out);
  }
}

namespace {

// The operator result's literal text into buf: 20 decimals, or 15 significant digits in
// the exponent form from 1e36 on.
int OperationText(double value, char* buf) {
  if (value == 0) value = 0;
  if (std::isfinite(value) && std::fabs(value) >= kExponentFormFrom) {
    auto r = std::to_chars(buf, buf + kFixedCapacity, value, std::chars_format::scientific, 14);
    int length = static_cast<int>(r.ptr - buf);
    for (int i = 0; i < length; ++i)
      if (buf[i] == 'e') buf[i] = 'E';
    return length;
  }
  return FormatFixed(value, kLiteralDecimals, buf);
}

double ReadBack(const char* text, int length) {
  double back = 0;
  std::from_chars(text, text + length, back);
  return back;
}

// A magnitude below 1e-4 on the 1e-20 grid: K = m * 1e20 rounded, halves away from zero,
// from the product taken exactly as p + e (p the rounded product, e its error). False when
// K is too large to divide exactly.
bool OnTinyGrid(double m, double* out) {
  constexpr double kGrid = 1e20;  // exactly representable: 2^20 * 5^20
  const double p = m * kGrid;
  const double e = std::fma(m, kGrid, -p);
  double k = std::round(p);
  // p - k and the half are both multiples of p's unit (or far from the boundary), so each
  // difference keeps its sign exactly.
  if ((p - k - 0.5) + e >= 0) {
    k += 1;
  } else if ((p - k + 0.5) + e < 0) {
    k -= 1;
  }
  if (k >= 9007199254740992.0) return false;  // 2^53: K itself would be rounded
  *out = k / kGrid;                           // one correctly rounded division
  return true;
}

}  // namespace

void FormatOperationText(double value, KString& out) {
  int length = 0;
  // Whole numbers (the usual result) are written in place.
  if (value != 0 && FormatWholeNumber(value, kLiteralDecimals, out.data(), &length)) {
    out.setLength(length);
    return;
  }
  char buf[kFixedCapacity];
  length = OperationText(value, buf);
  out.assign(buf, static_cast<size_t>(length));
}

double FormatOperationResult(double value, KString& out) {
  if (value == 0) value = 0;
  char buf[kFixedCapacity];
  const int length = OperationText(value, buf);
  out.assign(buf, static_cast<size_t>(length));
  // From 1e-4 on, 20 decimals carry at least 17 significant digits: the text reads back
  // as the same double, so only tiny values and the exponent form need reading.
  double magnitude = std::fabs(value);
  if (value == 0 || !std::isfinite(value) || (magnitude >= 1e-4 && magnitude < kExponentFormFrom)) return value;
  return ReadBack(buf, length);
}

double OperationResultValueOutside(double value) {
  static_assert(kExponentFormFrom == 1e36, "the range OperationResultValue passes through");
  if (value == 0) return 0;
  const double m = std::fabs(value);
  if (!std::isfinite(value) || (m >= 1e-4 && m < kExponentFormFrom)) return value;
  double grid = 0;
  if (m < 1e-4 && OnTinyGrid(m, &grid)) return value < 0 ? -grid : grid;
  // The exponent form (rare): its 15 digits read back.
  char buf[kFixedCapacity];
  return ReadBack(buf, OperationText(value, buf));
}

namespace {

void DecimalsStatement(Runtime& rt) {
  rt.format.decimals = ReadInt(rt, ' ');
  rt.interp.handled = true;
}

void NumberWidthStatement(Runtime& rt) {
  rt.format.numberWidth = ReadInt(rt, ' ');
  rt.interp.handled = true;
}

const CommandEntry kNumberTextCommands[] = {
    {static_cast<uint8_t>(Cmd::kDECIMALS), DecimalsStatement},
    {static_cast<uint8_t>(Cmd::kNUMBERWIDTH), NumberWidthStatement},
};

}  // namespace

void RegisterNumberTextCommands(CommandTable& table) { table.add(kNumberTextCommands); }

}  // namespace kv
