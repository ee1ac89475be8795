// CLEAR: a list of names, each reset to 0, 0.0 or the empty text; a name with brackets
// resets every element of the array (the bracket text is not evaluated), an area name
// every byte of its block. Names that are not found are skipped; only a missing last one
// is reported.
#include <cstring>

#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/name_reader.h"

namespace kv {

namespace {

constexpr int kUndeclared = 215;
constexpr int kAreaNotDimensioned = 243;

template <typename Cell>
void ResetCells(ElementPool<Cell>& pool, const ArrayShape& shape) {
  for (int32_t i = 0; i < shape.count; ++i) pool[shape.first + i] = Cell{};
}

bool ClearArray(VariableStore& v, const VariableName& name) {
  const int number = v.arrays.find(name);
  if (number == 0) return false;
  const ArrayShape& shape = v.arrays.value(number);
  switch (shape.kind) {
    case VarKind::Integer: ResetCells(v.integerCells, shape); break;
    case VarKind::Long: ResetCells(v.longCells, shape); break;
    case VarKind::Float: ResetCells(v.floatCells, shape); break;
    case VarKind::String: ResetCells(v.stringCells, shape); break;
    default: break;
  }
  return true;
}

bool ClearScalar(Runtime& rt, const VariableName& name, VarKind kind) {
  const VariableCell cell = FindScalar(rt.variables, name, kind);
  switch (cell.kind) {
    case VarKind::Integer:
    case VarKind::Long: cell.integer() = 0; break;
    case VarKind::Float: cell.real() = 0; break;
    case VarKind::String: cell.text().clear(); break;
    case VarKind::Area: {
      AreaVariable& area = cell.area();
      if (area.block == nullptr) {
        FatalError(rt, kAreaNotDimensioned);
      } else if (area.highest >= 0) {
        std::memset(area.block, 0, static_cast<size_t>(area.highest) + 1);
      }
      break;
    }
    case VarKind::None: return false;
  }
  return true;
}

void ClearStatement(Runtime& rt) {
  rt.interp.handled = true;
  NameItem item;
  bool lastFound = true;
  do {
    // A refused name has been reported already; it does not count as missing.
    lastFound = true;
    if (!ReadName(rt, item)) continue;
    VariableName name;
    name.assign(item.name.view());
    lastFound = item.hasDimensions ? ClearArray(rt.variables, name)
                                   : ClearScalar(rt, name, KindOfName(item.name.view()));
  } while (!item.last);
  if (!lastFound) FatalError(rt, kUndeclared, item.name.view());
}

const CommandEntry kClearCommands[] = {
    {static_cast<uint8_t>(Cmd::kCLEAR), ClearStatement},
};

}  // namespace

void RegisterClearCommands(CommandTable& table) { table.add(kClearCommands); }

}  // namespace kv
