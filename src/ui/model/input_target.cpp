// INPUT's target: the newest declared scalar of the name in its kind's table. Numbers
// take the value of the text-to-number conversions whether or not the whole line was a
// number.
#include "ui/model/input_target.h"

#include "core/runtime.h"
#include "lang/conversions.h"
#include "lang/variables.h"

namespace kv {

namespace {

VarKind KindOf(InputKind kind) {
  switch (kind) {
    case InputKind::Text: return VarKind::String;
    case InputKind::Integer: return VarKind::Integer;
    case InputKind::LongInteger: return VarKind::Long;
    case InputKind::Real: return VarKind::Float;
  }
  return VarKind::None;
}

VariableCell Target(Runtime& rt, InputKind kind, const KString& name) {
  VariableName key;
  if (!key.assign(name.view())) return {};
  return FindScalar(rt.variables, key, KindOf(kind));
}

}  // namespace

bool InputVariableDeclared(Runtime& rt, InputKind kind, const KString& name) {
  return Target(rt, kind, name).found();
}

void StoreInputLine(Runtime& rt, InputKind kind, const KString& name, const KString& line) {
  VariableCell cell = Target(rt, kind, name);
  if (!cell.found()) return;
  LastInput& last = rt.lastInput;
  switch (kind) {
    case InputKind::Text:
      cell.text() = last.text = line;
      break;
    case InputKind::Integer:
      cell.integer() = last.integer = TextToInteger(line.view()).value;
      break;
    case InputKind::LongInteger:
      cell.integer() = last.longInteger = TextToInteger(line.view()).value;
      break;
    case InputKind::Real:
      cell.real() = last.real = TextToFloat(line.view()).value;
      break;
  }
}

}  // namespace kv
