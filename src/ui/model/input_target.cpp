/*
 * Looks up the variable that INPUT fills, then stores the line through its cell and copies the
 * converted value to rt.lastInput, which has one field per kind.
 */
#include "ui/model/input_target.h"

#include "core/runtime.h"
#include "lang/cell_store.h"
#include "lang/names.h"

namespace kv {

VariableCell InputTarget(Runtime& rt, const KString& name) {
  const VarKind kind = KindOfName(name.view());
  VariableName key;
  if (kind == VarKind::Area || !key.assign(name.view())) return {};
  return FindScalar(rt.variables, key, kind);
}

void StoreInputLine(Runtime& rt, const VariableCell& cell, const KString& line) {
  // This comes first because the switch reads the converted value back from the cell.
  StoreText(cell, line);
  LastInput& last = rt.lastInput;
  switch (cell.kind) {
    case VarKind::Integer: last.integer = cell.integer(); break;
    case VarKind::Long: last.longInteger = cell.integer(); break;
    case VarKind::Float: last.real = cell.real(); break;
    case VarKind::String: last.text = cell.text(); break;
    case VarKind::Area:
    case VarKind::None: break;
  }
}

}  // namespace kv
