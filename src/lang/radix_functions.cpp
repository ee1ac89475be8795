// Numbers as hexadecimal, octal and binary texts and back: @HEX$, @OCT$, @BIN$ and @VAL,
// which programs use to prepare and read values exchanged with external code.
#include <charconv>

#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/function_results.h"
#include "lang/functions.h"
#include "lang/number_text.h"
#include "lang/text_value.h"

namespace kv {

namespace {

// The absolute value in the base, digits 0-9 and A-F without leading zeros, "-" before a
// negative value.
template <uint32_t Base>
void RadixTextFunction(Runtime& rt) {
  const int32_t value = IntegerArgument(rt, ')');
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char digits[33];
  int n = 0;
  do {
    digits[n++] = "0123456789ABCDEF"[magnitude % Base];
    magnitude /= Base;
  } while (magnitude != 0);
  KString& out = rt.result.textForWrite();
  out.clear();
  if (value < 0) out.append('-');
  while (n > 0) out.append(digits[--n]);
  rt.result.type = Type::String;
}

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
  return s;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

// After "$", "&" or "%", read without regard to case: blanks and a "-" before the first digit, then the digits of the
// base; the first other character ends the number. A 32-bit pattern, as the literals are.
int32_t PrefixedValue(std::string_view digits, uint32_t base) {
  size_t i = 0;
  bool negative = false;
  for (; i < digits.size() && (digits[i] == ' ' || digits[i] == '-'); ++i)
    if (digits[i] == '-') negative = true;
  uint32_t value = 0;
  for (; i < digits.size() && static_cast<uint32_t>(DigitValue(digits[i])) < base; ++i)
    value = value * base + static_cast<uint32_t>(DigitValue(digits[i]));
  return static_cast<int32_t>(negative ? 0u - value : value);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest leading decimal integer: a sign and the digits while the value fits.
int32_t LeadingInteger(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int64_t value = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    int64_t next = value * 10 + (s[i] - '0');
    if (next > (negative ? 2147483648LL : 2147483647LL)) break;
    value = next;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// The longest leading decimal floating-point number: sign, digits, "." and digits, and an
// exponent only when digits follow it.
double LeadingFloat(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  const size_t start = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  size_t mantissaDigits = i - start;
  if (i < s.size() && s[i] == '.') {
    size_t fraction = ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    mantissaDigits += i - fraction;
  }
  if (mantissaDigits == 0) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    size_t e = i + 1;
    if (e < s.size() && (s[e] == '-' || s[e] == '+')) ++e;
    if (e < s.size() && IsDigit(s[e])) {
      i = e;
      while (i < s.size() && IsDigit(s[i])) ++i;
    }
  }
  double value = 0;
  std::from_chars(s.data() + start, s.data() + i, value, std::chars_format::general);
  return negative ? -value : value;
}

uint32_t PrefixBase(char c) { return c == '$' ? 16 : c == '&' ? 8 : c == '%' ? 2 : 0; }

}  // namespace

NumericResult TextValue(std::string_view argument) {
  const std::string_view text = Trimmed(argument);
  const Type type = text.find('.') != std::string_view::npos ? Type::Float : Type::Long;
  if (text.empty()) return {0, 0, type};
  if (const uint32_t base = PrefixBase(text[0])) {
    const int32_t value = PrefixedValue(text.substr(1), base);
    return {value, static_cast<double>(value), type};
  }
  return {LeadingInteger(text), LeadingFloat(text), type};
}

void ReturnTextValue(Runtime& rt, std::string_view argument) {
  const std::string_view text = Trimmed(argument);
  const NumericResult value = TextValue(text);
  Results& r = rt.result;
  r.type = value.type;
  r.integer = r.integer2 = value.integer;
  r.real = value.real;
  if (text.empty()) {
    r.textForWrite().clear();
  } else if (PrefixBase(text[0]) != 0) {
    r.setIntegerText(rt.format, r.integer);
  } else {
    r.setText(text);
  }
}

namespace {

void ValueFunction(Runtime& rt) { ReturnTextValue(rt, TextArgument(rt, ')', kString).view()); }

const FunctionEntry kRadixFunctions[] = {
    {Code(Fn::kHEX_S), RadixTextFunction<16>},
    {Code(Fn::kOCT_S), RadixTextFunction<8>},
    {Code(Fn::kBIN_S), RadixTextFunction<2>},
    {Code(Fn::kVAL), ValueFunction, nullptr, TextFunction::Value},
};

}  // namespace

void RegisterRadixFunctions(FunctionTable& table) { table.add(kRadixFunctions); }

}  // namespace kv
