#include "lang/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"

namespace kv {

namespace {

constexpr int kLiteralDecimals = 20;
constexpr double kExponentFormFrom = 1e36;
// Decimals beyond the string length change nothing that survives the cut at 255.
constexpr int kMaxDecimals = KString::kMax;

void RightAlign(const char* text, int length, int width, KString& out) {
  out.clear();
  if (width > KString::kMax) width = KString::kMax;
  for (int pad = width - length; pad > 0; --pad) out.append(' ');
  out.append(text, static_cast<size_t>(length));
}

// Integer-valued doubles below 2^63 are written without the general formatter.
bool FormatWholeNumber(double value, int decimals, char* buf, int* length) {
  if (!(std::fabs(value) < 9.2e18) || value != std::trunc(value)) return false;
  auto r = std::to_chars(buf, buf + 32, static_cast<int64_t>(value));
  char* p = r.ptr;
  if (decimals > 0) {
    *p++ = '.';
    std::memset(p, '0', static_cast<size_t>(decimals));
    p += decimals;
  }
  *length = static_cast<int>(p - buf);
  return true;
}

int FormatFixed(double value, int decimals, char* buf, size_t size) {
  int length = 0;
  if (FormatWholeNumber(value, decimals, buf, &length)) return length;
  auto r = std::to_chars(buf, buf + size, value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return 0;
  return static_cast<int>(r.ptr - buf);
}

}  // namespace

void FormatInteger(const PrintFormat& format, int32_t value, KString& out) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  RightAlign(buf, static_cast<int>(r.ptr - buf), format.numberWidth, out);
}

void FormatFloat(const PrintFormat& format, double value, KString& out) {
  // A negative DECIMALS setting writes no decimals.
  int decimals = format.decimals < 0 ? 0 : format.decimals > kMaxDecimals ? kMaxDecimals : format.decimals;
  if (value == 0) value = 0;  // no "-0.000000"
  char buf[700];  // 309 integer digits, the point and 255 decimals
  int length = FormatFixed(value, decimals, buf, sizeof buf);
  if (length > KString::kMax) length = KString::kMax;
  RightAlign(buf, length, format.numberWidth, out);
}

double FormatOperationResult(double value, KString& out) {
  char buf[80];
  int length = 0;
  if (value == 0) value = 0;
  if (std::fabs(value) >= kExponentFormFrom) {
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    length = static_cast<int>(r.ptr - buf);
    for (int i = 0; i < length; ++i)
      if (buf[i] == 'e') buf[i] = 'E';
  } else {
    length = FormatFixed(value, kLiteralDecimals, buf, sizeof buf);
  }
  out.assign(buf, static_cast<size_t>(length));
  // From 1e-4 on, 20 decimals carry at least 17 significant digits: the text reads back
  // as the same double, so only tiny values and the exponent form need reading.
  double magnitude = std::fabs(value);
  if (value == 0 || (magnitude >= 1e-4 && magnitude < kExponentFormFrom)) return value;
  double back = 0;
  std::from_chars(buf, buf + length, back);
  return back;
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
