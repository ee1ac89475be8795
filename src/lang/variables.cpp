#include "lang/variables.h"

namespace kv {

uint64_t NextTableGeneration() {
  static uint64_t last = 0;
  return ++last;
}

namespace {

template <typename Value>
Value* Declared(NamedTable<Value>& table, const VariableName& name) {
  int n = table.declare(name);
  return n ? &table.value(n) : nullptr;
}

}  // namespace

VariableCell DeclareScalar(VariableStore& store, const VariableName& name, VarKind kind) {
  VariableCell cell;
  switch (kind) {
    case VarKind::Integer: cell.address = Declared(store.integers, name); break;
    case VarKind::Long: cell.address = Declared(store.longs, name); break;
    case VarKind::Float: cell.address = Declared(store.floats, name); break;
    case VarKind::String: cell.address = Declared(store.strings, name); break;
    case VarKind::Area: cell.address = Declared(store.areas, name); break;
    case VarKind::None: break;
  }
  if (cell.address) cell.kind = kind;
  return cell;
}

namespace {

template <typename Value>
Value* Newest(NamedTable<Value>& table, const VariableName& name) {
  int n = table.find(name);
  return n ? &table.value(n) : nullptr;
}

}  // namespace

VariableCell FindScalar(VariableStore& store, const VariableName& name, VarKind kind) {
  VariableCell cell;
  switch (kind) {
    case VarKind::Integer: cell.address = Newest(store.integers, name); break;
    case VarKind::Long: cell.address = Newest(store.longs, name); break;
    case VarKind::Float: cell.address = Newest(store.floats, name); break;
    case VarKind::String: cell.address = Newest(store.strings, name); break;
    case VarKind::Area: cell.address = Newest(store.areas, name); break;
    case VarKind::None: break;
  }
  if (cell.address) cell.kind = kind;
  return cell;
}

VariableCell FindScalar(VariableStore& store, const VariableName& name, VarKind kind, ScalarMemo& memo) {
  uint64_t generation = 0;
  switch (kind) {
    case VarKind::Integer: generation = store.integers.generation(); break;
    case VarKind::Long: generation = store.longs.generation(); break;
    case VarKind::Float: generation = store.floats.generation(); break;
    case VarKind::String: generation = store.strings.generation(); break;
    case VarKind::Area: generation = store.areas.generation(); break;
    case VarKind::None: break;
  }
  if (generation != 0 && memo.generation == generation) {
    VariableCell cell;
    cell.address = memo.address;
    if (cell.address) cell.kind = kind;
    return cell;
  }
  VariableCell cell = FindScalar(store, name, kind);
  memo = {generation, cell.address};
  return cell;
}

VariableCell ElementCell(VariableStore& store, const ArrayShape& shape, const int32_t index[3]) {
  int32_t width = shape.bounds[0] + 1;
  int32_t plane = width * (shape.bounds[1] + 1);
  int32_t cellIndex = shape.first + index[0] + width * index[1] + plane * index[2];
  VariableCell cell;
  cell.kind = shape.kind;
  switch (shape.kind) {
    case VarKind::Integer: cell.address = &store.integerCells[cellIndex]; break;
    case VarKind::Long: cell.address = &store.longCells[cellIndex]; break;
    case VarKind::Float: cell.address = &store.floatCells[cellIndex]; break;
    case VarKind::String: cell.address = &store.stringCells[cellIndex]; break;
    default: cell.kind = VarKind::None; break;
  }
  return cell;
}

}  // namespace kv
