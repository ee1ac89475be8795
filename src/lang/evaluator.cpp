// A first evaluator: decimal and plain string literals only. The full expression evaluator replaces it.
#include "lang/evaluator.h"

#include <cstdlib>

#include "core/errors.h"
#include "core/runtime.h"

namespace kv {

void Evaluate(Runtime& rt, char delimiter, int mode) {
  (void)mode;
  Results& r = rt.result;
  r.type = Type::None;
  KString& a = rt.interp.args;
  if (delimiter != 'p' && a.empty()) FatalError(rt, 212);
  int end = 0;
  if (delimiter == ' ') {
    end = a.size();
  } else if (delimiter == 'p') {
    while (end < a.size() && a[end] != ',' && a[end] != ';') ++end;
  } else {
    while (end < a.size() && a[end] != delimiter) ++end;
  }
  r.endOfList = delimiter == 'p' && end >= a.size();
  KString operand(a.view().substr(0, static_cast<size_t>(end)));
  r.delimiter = end < a.size() ? KString(std::string_view(&a.data()[end], 1)) : KString(" ");
  a.eraseFront(end + 1);
  int b = 0, e = operand.size();
  while (b < e && operand.byte(b) < 0x21) ++b;
  while (e > b && operand.byte(e - 1) < 0x21) --e;
  std::string t(operand.view().substr(static_cast<size_t>(b), static_cast<size_t>(e - b)));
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
  r.type = Type::Long;
  if (t.empty() || *stop) {
    r.type = Type::String;
    Warning(rt, 214, t);
  }
}

int32_t ReadInt(Runtime& rt, char delimiter) {
  Evaluate(rt, delimiter, kNumeric);
  return rt.result.integer;
}

}  // namespace kv
