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
  r.setIntegerText(rt.format, r.integer);
  r.type = Type::Long;
  return Lookup::Found;
}

}  // namespace

PrimaryClass ClassifyPrimary(std::string_view text) {
  const size_t n = text.size();
  if (n > 0 && text[0] == '"' && text[n - 1] == '"') return {PrimaryKind::StringLiteral};
  if (n > 0 && text[0] == '@') return {PrimaryKind::Call};
  const char first = n > 0 ? text[0] : '\0';
  const char last = n > 0 ? text[n - 1] : '\0';
  if (last == ']') return {PrimaryKind::Element};
  if (last == '#') return {PrimaryKind::Area};
  // A prefix at the front is a system variable or a literal; the same character at the
  // end is a variable's suffix. The kinds are tried in this order: $ ! & %.
  for (char suffix : {'$', '!', '&', '%'}) {
    if (first == suffix) return {PrimaryKind::SystemVariable};
    if (last == suffix) return {PrimaryKind::Scalar, KindOfSuffix(suffix)};
  }
  return {PrimaryKind::Decimal};
}

std::string_view StringLiteralText(std::string_view text) {
  return text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view();
}

Lookup ReadScalar(Runtime& rt, const VariableName* name, VarKind kind, ScalarMemo* memo) {
  if (name == nullptr) return Lookup::NotFound;
  VariableCell cell = memo ? FindScalar(rt.variables, *name, kind, *memo) : FindScalar(rt.variables, *name, kind);
  if (!cell.found()) return Lookup::NotFound;
  LoadCell(rt, cell);
  return Lookup::Found;
}

Lookup EvaluatePrimary(Runtime& rt, KString& text, int mode) {
  const PrimaryClass c = ClassifyPrimary(text.view());
  switch (c.kind) {
    case PrimaryKind::StringLiteral:
      SetStringLiteral(rt, StringLiteralText(text.view()), mode);
      return Lookup::Found;
    case PrimaryKind::Call:
      CallInOperand(rt, text);
      return Lookup::Found;
    default:
      break;
  }
  UpperCase(text);
  switch (c.kind) {
    case PrimaryKind::Element: return ReadElement(rt, text);
    case PrimaryKind::Area: return ReadArea(rt, text);
    case PrimaryKind::SystemVariable:
      ReadSystemVariable(rt, text.data(), text.size());
      return Lookup::Found;
    case PrimaryKind::Scalar: {
      VariableName name;
      return ReadScalar(rt, name.assign(text.view()) ? &name : nullptr, c.variable);
    }
    default:
      ReadDecimalLiteral(rt, text.view());
      return Lookup::Found;
  }
}

}  // namespace kv
