/*
 * Finds and declares scalars in the table of their kind, and computes where array elements lie in
 * their pools. A lookup can go through a memo, which is checked against the table's state: first
 * the names of the innermost frame, then the generation, and only then is the bucket chain
 * searched. The numbers behind both checks come from the two counters here, which never hand out a
 * number twice.
 */
#include "lang/variables.h"

#include "core/inlining.h"

namespace kv {

// One counter serves all tables and starts at 1, so 0 can mark an empty memo.
uint64_t NextTableGeneration() {
  static uint64_t last = 0;
  return ++last;
}

// The pairs (names below, name) met last, one place per pair's hash.
uint64_t FrameNamesAfter(uint64_t below, const VariableName& name) {
  struct Pair {
    uint64_t below = 0;
    VariableName name;
    uint64_t after = 0;
  };
  static constexpr size_t kPairs = 1024;
  static std::array<Pair, kPairs> pairs;
  // The first pair gets 2, as 0 and 1 have meanings of their own.
  static uint64_t last = kNoFrameNames;
  Pair& p = pairs[((below * 0x9E3779B97F4A7C15u) >> 32 ^ name.hash()) & (kPairs - 1)];
  // A pair that lost its place gets a new number when it returns. That costs memo hits but cannot
  // produce a wrong one.
  if (p.below != below || !(p.name == name)) {
    p.below = below;
    p.name = name;
    p.after = ++last;
  }
  return p.after;
}

namespace {

// The cell of the entry `pick` gives in the scalar table of `kind`: pick(table) returns
// an entry number, 0 for none.
template <typename Pick>
VariableCell ScalarCell(VariableStore& store, VarKind kind, Pick pick) {
  auto address = [&](auto& table) __attribute__((always_inline)) -> void* {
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
  // The kind is set only with an address, so found() is false for a missing name or a full table.
  if (cell.address) cell.kind = kind;
  return cell;
}

}  // namespace

KV_INLINE_ACROSS_FILES VariableCell DeclareScalar(VariableStore& store, const VariableName& name, VarKind kind) {
  return ScalarCell(store, kind, [&](auto& table) { return table.declare(name); });
}

VariableCell FindScalar(VariableStore& store, const VariableName& name, VarKind kind) {
  return ScalarCell(store, kind, [&](const auto& table) { return table.find(name); });
}

const TableState* ScalarTableState(const VariableStore& store, VarKind kind) {
  switch (kind) {
    case VarKind::Integer: return &store.integers.state();
    case VarKind::Long: return &store.longs.state();
    case VarKind::Float: return &store.floats.state();
    case VarKind::String: return &store.strings.state();
    case VarKind::Area: return &store.areas.state();
    case VarKind::None: break;
  }
  return nullptr;
}

namespace {

// FindScalar in one table, through the memo.
template <typename Value>
VariableCell FindRemembered(NamedTable<Value>& t, VarKind kind, const VariableName& name, ScalarMemo& memo) {
  const TableState& state = t.state();
  ScalarMemo::FrameWay& frame = memo.frames[state.frameNames & (ScalarMemo::kFrameWays - 1)];
  // Equal frame names mean the same distance from the frame's start, so this holds even where the
  // generation differs.
  if (frame.frameNames == state.frameNames) return {kind, state.frameStart + frame.offset};
  if (memo.generation != state.generation) {
    ScalarMemo::Way& way = memo.ways[state.generation & (ScalarMemo::kWays - 1)];
    // Generation 37 picks way 5 (37 & 15). A failed search is kept too, as a null address, and is
    // not repeated while the generation stands.
    if (way.generation != state.generation) {
      const int number = t.find(name);
      way = {state.generation, number != 0 ? &t.value(number) : nullptr};
    }
    memo.generation = way.generation;
    memo.address = way.address;
  }
  if (memo.address == nullptr) return {};
  // Cells below the frame are left out, because their distance from its start changes with the
  // depth of calls.
  if (t.inFrame(memo.address)) {
    frame = {state.frameNames, static_cast<char*>(memo.address) - state.frameStart};
  }
  return {kind, memo.address};
}

}  // namespace

// The memo records neither name nor kind, so each memo must serve one name of one kind.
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
  // The first index runs fastest. Bounds {3, 2, 1} give width 4 and plane 12, so index {1, 2, 1}
  // is cell first + 1 + 8 + 12 = first + 21.
  int32_t width = shape.bounds[0] + 1;
  int32_t plane = width * (shape.bounds[1] + 1);
  return PoolCell(store, shape.kind, shape.first + index[0] + width * index[1] + plane * index[2]);
}

}  // namespace kv
