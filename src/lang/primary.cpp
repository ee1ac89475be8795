#include "lang/primary.h"

#include <cstdint>

#include "core/errors.h"
#include "core/runtime.h"
#include "lang/evaluator.h"
#include "lang/literals.h"
#include "lang/names.h"
#include "lang/number_text.h"
#include "lang/system_variables.h"

namespace kv {

namespace {

constexpr int kAreaNotDimensioned = 243;

// A call inside an operand: the argument text is the operand for the time of the call.
// A numeric result passes through its 20-decimal literal, so its type tag becomes 4.
void CallInOperand(Runtime& rt, const KString& text) {
  KString& args = rt.interp.args;
  KString saved = args;
  args = text;
  args.eraseFront(1);  // the "@"
  CallFunction(rt);
  args = saved;
  if (rt.result.type != Type::String) SetOperationNumber(rt, rt.result.real);
}

Lookup ReadScalar(Runtime& rt, const KString& text, VarKind kind) {
  VariableName name;
  if (!name.assign(text.view())) return Lookup::NotFound;
  VariableCell cell = FindScalar(rt.variables, name, kind);
  if (!cell.found()) return Lookup::NotFound;
  LoadCell(rt, cell);
  return Lookup::Found;
}

Lookup ReadElement(Runtime& rt, const KString& text) {
  VariableCell cell;
  Lookup found = ResolveElement(rt, text.view(), &cell);
  if (found == Lookup::Found) LoadCell(rt, cell);
  return found;
}

// An area variable stands for the address of its block, a long integer.
Lookup ReadArea(Runtime& rt, const KString& text) {
  VariableName name;
  if (!name.assign(text.view())) return Lookup::NotFound;
  VariableCell cell = FindScalar(rt.variables, name, VarKind::Area);
  if (!cell.found()) return Lookup::NotFound;
  if (cell.area().block == nullptr) {
    FatalError(rt, kAreaNotDimensioned);
    return Lookup::Failed;
  }
  Results& r = rt.result;
  r.integer = r.integer2 = static_cast<int32_t>(reinterpret_cast<uintptr_t>(cell.area().block));
  r.real = r.integer;
  FormatInteger(rt.format, r.integer, r.text);
  r.type = Type::Long;
  return Lookup::Found;
}

}  // namespace

Lookup EvaluatePrimary(Runtime& rt, KString& text, int mode) {
  const int n = text.size();
  if (n > 0 && text[0] == '"' && text[n - 1] == '"') {
    SetStringLiteral(rt, n >= 2 ? text.view().substr(1, static_cast<size_t>(n - 2)) : std::string_view(), mode);
    return Lookup::Found;
  }
  if (n > 0 && text[0] == '@') {
    CallInOperand(rt, text);
    return Lookup::Found;
  }
  UpperCase(text);
  const char first = n > 0 ? text[0] : '\0';
  const char last = n > 0 ? text[n - 1] : '\0';
  if (last == ']') return ReadElement(rt, text);
  if (last == '#') return ReadArea(rt, text);
  // A prefix at the front is a system variable or a literal; the same character at the
  // end is a variable's suffix. The kinds are tried in this order: $ ! & %.
  for (char suffix : {'$', '!', '&', '%'}) {
    if (first == suffix) {
      ReadSystemVariable(rt, text.data(), n);
      return Lookup::Found;
    }
    if (last == suffix) return ReadScalar(rt, text, KindOfSuffix(suffix));
  }
  ReadDecimalLiteral(rt, text.view());
  return Lookup::Found;
}

}  // namespace kv
