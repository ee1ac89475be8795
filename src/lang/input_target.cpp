/*
 * Reads an INPUT target's name and kind once, then finds the variable again for the line to store.
 * No cell is kept in between, so a variable gone by then drops the line without an error.
 */
#include "lang/input_target.h"

#include "core/errors.h"
#include "core/runtime.h"
#include "lang/cell_store.h"
#include "lang/conversions.h"
#include "lang/variables.h"

namespace kv {

namespace {

constexpr int kUndeclared = 215;

bool InputKind(VarKind kind) {
  return kind == VarKind::String || IsNumericKind(kind);
}

VariableCell FindTarget(Runtime& rt, const InputTarget& target) {
  VariableName name;
  // An area, a name without a kind suffix and a name over 32 characters give an empty cell, which
  // ReadInputTarget reports as undeclared.
  if (!InputKind(target.kind) || !name.assign(target.name.view())) return {};
  return FindScalar(rt.variables, name, target.kind);
}

}  // namespace

bool ReadInputTarget(Runtime& rt, InputTarget& target) {
  target.name.assign(Trim(rt.interp.args.view()));
  rt.interp.args.clear();
  UpperCase(target.name);
  target.kind = KindOfName(target.name.view());
  if (FindTarget(rt, target).found()) return true;
  FatalError(rt, kUndeclared, target.name.view());
  return false;
}

void StoreInputLine(Runtime& rt, const InputTarget& target, const KString& line) {
  VariableCell cell = FindTarget(rt, target);
  if (!cell.found()) return;
  StoreText(cell, line);
  LastInput& last = rt.lastInput;
  // Read back from the cell, so the kept value is the converted one, not the line as typed.
  switch (target.kind) {
    case VarKind::String: last.text = cell.text(); break;
    case VarKind::Integer: last.integer = cell.integer(); break;
    case VarKind::Long: last.longInteger = cell.integer(); break;
    case VarKind::Float: last.real = cell.real(); break;
    default: break;
  }
}

}  // namespace kv
