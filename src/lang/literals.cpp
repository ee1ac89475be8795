/*
 * Turns literal text into values along three paths. A string is cut, has its escapes translated in
 * a local buffer and lands in the result registers. A decimal number is parsed without the runtime
 * and stored in a separate step, so a parsed literal can be stored again. A prefixed number
 * touches no register and goes back through a pointer.
 */
#include "lang/literals.h"

#include "core/errors.h"
#include "core/runtime.h"
#include "lang/conversions.h"
#include "lang/evaluator.h"
#include "lang/number_text.h"

namespace kv {

namespace {

constexpr int kNotANumber = 214;

// The letter z and an unknown letter both give 0, so the caller must ask IsEscapeLetter first; the
// two letter lists have to match.
char EscapedCharacter(char letter) {
  switch (letter) {
    case 'n': return '\r';
    case 'a': return '\x08';
    case 't': return '\t';
    case 'z': return '\0';
    case '.': return '\\';
    default: return 0;
  }
}

bool IsEscapeLetter(char c) { return c == 'n' || c == 'a' || c == 't' || c == 'z' || c == '.'; }

}  // namespace

// One pass gives the result of the ordered passes: once the "\\" pairs are set aside, no
// backslash is followed by another, so the escapes cannot overlap, and the passes never
// rescan what they produced.
void TranslateEscapes(std::string_view raw, int mode, char* out, int* length) {
  bool translate = mode != kRawString;
  int n = 0;
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\\' && i + 1 < raw.size()) {
      char next = raw[i + 1];
      // A doubled backslash shrinks in raw mode too. Consuming both characters keeps \\n a
      // backslash and an n, not a CR; a backslash before any other letter, or at the end, is
      // copied.
      if (next == '\\' || (translate && IsEscapeLetter(next))) {
        out[n++] = next == '\\' ? '\\' : EscapedCharacter(next);
        ++i;
        continue;
      }
    }
    out[n++] = c;
  }
  *length = n;
}

void SetStringLiteral(Runtime& rt, std::string_view raw, int mode) {
  Results& r = rt.result;
  char buf[KString::kMax];
  int length = 0;
  // Cut before translating: the output is never longer than the input, so it fits buf.
  if (raw.size() > KString::kMax) raw = raw.substr(0, KString::kMax);
  TranslateEscapes(raw, mode, buf, &length);
  r.textForWrite().assign(buf, static_cast<size_t>(length));
  r.type = Type::String;
}

void SetOperationNumber(Runtime& rt, double value) { SetOperationRegisters(rt.result, value); }

DecimalLiteral ParseDecimalLiteral(std::string_view text) {
  FloatConversion number = TextToFloat(text);
  DecimalLiteral d;
  // The number syntax has no blanks: TextToFloat would skip leading ones.
  d.valid = number.complete && !text.empty() && text[0] != ' ';
  d.real = number.value;
  d.integer = TruncateToInteger(number.value);
  // The spelling decides, not the value: 3 is Long, 3.0 is Float.
  d.type = !d.valid ? Type::String : text.find('.') != std::string_view::npos ? Type::Float : Type::Long;
  return d;
}

void SetDecimalLiteral(Results& r, std::string_view text, const DecimalLiteral& d) {
  r.setText(text);
  r.real = d.real;
  r.integer = r.integer2 = d.integer;
  r.type = d.type;
}

void ReadDecimalLiteral(Runtime& rt, std::string_view text) {
  const DecimalLiteral d = ParseDecimalLiteral(text);
  SetDecimalLiteral(rt.result, text, d);
  if (!d.valid) Warning(rt, kNotANumber, text);
}

bool ReadPrefixLiteral(std::string_view text, int32_t* value) {
  if (text.empty()) return false;
  if (text[0] == '$') {
    IntegerConversion hex = TextToInteger(text);
    *value = hex.value;
    // The hexadecimal path has written *value even when it returns false; the other bases write
    // only on success.
    return hex.complete;
  }
  int base = text[0] == '&' ? 8 : text[0] == '%' ? 2 : 0;
  if (base == 0) return false;
  uint32_t accumulated = 0;
  bool negative = false;
  int digits = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (digits == 0 && c == ' ') continue;
    if (digits == 0 && c == '-') {
      negative = true;
      continue;
    }
    int d = c - '0';
    if (d < 0 || d >= base) return false;
    // Unsigned, so overflow wraps modulo 2^32: %-101 runs through 1, 2, 5 and gives -5, and
    // &37777777777 gives -1.
    accumulated = accumulated * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    ++digits;
  }
  if (digits == 0) return false;
  *value = static_cast<int32_t>(negative ? 0u - accumulated : accumulated);
  return true;
}

}  // namespace kv
