#include "lang/variables.h"

namespace kv {

uint64_t NextTableGeneration() {
  static uint64_t last = 0;
  return ++last;
}

namespace {

// The cell of the entry `pick` gives in the scalar table of `kind`: pick(table) returns
// an entry number, 0 for none.
template <typename Pick>
VariableCell ScalarCell(VariableStore& store, VarKind kind, Pick pick) {
  auto address = [&](auto& table) -> void* {
    int n = pick(table);
    return n ? &table.value(n) : nullptr;
  };
  VariableCell cell;
  switch (kind) {
    case VarKind::Integer: cell.address = address(store.integers); break;
    case VarKind::Long: cell.address = address(store.longs); break;
    case VarKind::Float: cell.address = address(store.floats); break;
    case VarKind::String: cell.address = address(store.strings); break;
    case VarKind::Area: cell.address = address(store.areas); break;
    case VarKind::None: break;
  }
  if (cell.address) cell.kind = kind;
  return cell;
}

}  // namespace

VariableCell DeclareScalar(VariableStore& store, const VariableName& name, VarKind kind) {
  return ScalarCell(store, kind, [&](auto& table) { return table.declare(name); });
}

VariableCell FindScalar(VariableStore& store, const VariableName& name, VarKind kind) {
  return ScalarCell(store, kind, [&](const auto& table) { return table.find(name); });
}

const uint64_t* TableGeneration(const VariableStore& store, VarKind kind) {
  switch (kind) {
    case VarKind::Integer: return &store.integers.generation();
    case VarKind::Long: return &store.longs.generation();
    case VarKind::Float: return &store.floats.generation();
    case VarKind::String: return &store.strings.generation();
    case VarKind::Area: return &store.areas.generation();
    case VarKind::None: break;
  }
  return nullptr;
}

namespace {

// FindScalar in one table, through the memo.
template <typename Value>
VariableCell FindRemembered(NamedTable<Value>& t, VarKind kind, const VariableName& name, ScalarMemo& memo) {
  if (memo.generation != t.generation()) {
    ScalarMemo::Way& way = memo.ways[t.generation() & (ScalarMemo::kWays - 1)];
    if (way.generation != t.generation()) {
      const int number = t.find(name);
      way = {t.generation(), number != 0 ? &t.value(number) : nullptr};
    }
    memo.generation = way.address != nullptr ? way.generation : 0;
    memo.address = way.address;
  }
  return memo.address != nullptr ? VariableCell{kind, memo.address} : VariableCell{};
}

}  // namespace

VariableCell FindScalar(VariableStore& store, const VariableName& name, VarKind kind, ScalarMemo& memo) {
  switch (kind) {
    case VarKind::Integer: return FindRemembered(store.integers, kind, name, memo);
    case VarKind::Long: return FindRemembered(store.longs, kind, name, memo);
    case VarKind::Float: return FindRemembered(store.floats, kind, name, memo);
    case VarKind::String: return FindRemembered(store.strings, kind, name, memo);
    case VarKind::Area: return FindRemembered(store.areas, kind, name, memo);
    case VarKind::None: break;
  }
  return {};
}

VariableCell ElementCell(VariableStore& store, const ArrayShape& shape, const int32_t index[3]) {
  int32_t width = shape.bounds[0] + 1;
  int32_t plane = width * (shape.bounds[1] + 1);
  return PoolCell(store, shape.kind, shape.first + index[0] + width * index[1] + plane * index[2]);
}

}  // namespace kv
