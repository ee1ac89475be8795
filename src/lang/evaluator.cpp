// A first evaluator: decimal numbers and string literals, and the list items that output
// statements read. The full expression evaluator replaces it.
#include "lang/evaluator.h"

#include <cstdlib>

#include "core/errors.h"
#include "core/runtime.h"

namespace kv {

namespace {

constexpr int kMsgTooFewParameters = 212;
constexpr int kMsgNotANumber = 214;

// The end of the operand: the first delimiter outside double quotes (for list items the
// first "," or ";"), or the end of the text.
int OperandEnd(const KString& a, char delimiter) {
  if (delimiter == ' ') return a.size();
  bool quoted = false;
  for (int i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (delimiter == 'p' ? (c == ',' || c == ';') : c == delimiter) return i;
  }
  return a.size();
}

void Classify(Runtime& rt, const std::string& t) {
  Results& r = rt.result;
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') {
    r.text = KString(std::string_view(t).substr(1, t.size() - 2));
    r.type = Type::String;
    return;
  }
  char* stop = nullptr;
  double v = std::strtod(t.c_str(), &stop);
  r.real = v;
  r.integer = r.integer2 = (v > 2147483647.0 || v < -2147483647.0) ? 0 : static_cast<int32_t>(v);
  r.text = KString(t);
  r.type = t.find('.') == std::string::npos ? Type::Long : Type::Float;
  if (t.empty() || *stop) {
    r.type = Type::String;
    Warning(rt, kMsgNotANumber, t);
  }
}

}  // namespace

void Evaluate(Runtime& rt, char delimiter, int mode) {
  (void)mode;
  Results& r = rt.result;
  r.type = Type::None;
  r.endOfList = false;
  KString& a = rt.interp.args;
  if (delimiter != 'p' && a.empty()) FatalError(rt, kMsgTooFewParameters);
  if (delimiter == 'p' && a.empty()) {
    r.delimiter = KString(" ");
    r.endOfList = true;
    return;
  }
  int end = OperandEnd(a, delimiter);
  KString operand(a.view().substr(0, static_cast<size_t>(end)));
  r.delimiter = end < a.size() ? KString(std::string_view(&a.data()[end], 1)) : KString(" ");
  a.eraseFront(end + 1);
  if (delimiter == 'p' && a.empty()) r.endOfList = true;
  int b = 0, e = operand.size();
  while (b < e && operand.byte(b) < 0x21) ++b;
  while (e > b && operand.byte(e - 1) < 0x21) --e;
  Classify(rt, std::string(operand.view().substr(static_cast<size_t>(b), static_cast<size_t>(e - b))));
}

int32_t ReadInt(Runtime& rt, char delimiter) {
  Evaluate(rt, delimiter, kNumeric);
  return rt.result.integer;
}

}  // namespace kv
