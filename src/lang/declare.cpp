// DECLARE: scalars and arrays of up to three dimensions.
#include "core/commands.h"
#include "core/compiled_lines.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/declare.h"
#include "lang/name_reader.h"
#include "lang/variable_lookup.h"

namespace kv {

namespace {

constexpr int kTooManyElements = 232;
constexpr int kArraysFull = 253;

int ScalarsFullError(VarKind kind) {
  switch (kind) {
    case VarKind::Integer: return 217;
    case VarKind::Long: return 218;
    case VarKind::String: return 219;
    case VarKind::Float: return 220;
    default: return 239;
  }
}

// The kind must select the same pool here as in ReserveCells, because DeclareArray tests the room
// with the one and takes the cells with the other. In both, a kind without its own case means the
// string cells.
int32_t LastUsedCell(const VariableStore& v, VarKind kind) {
  switch (kind) {
    case VarKind::Integer: return v.integerCells.lastUsed();
    case VarKind::Long: return v.longCells.lastUsed();
    case VarKind::Float: return v.floatCells.lastUsed();
    default: return v.stringCells.lastUsed();
  }
}

int32_t ReserveCells(VariableStore& v, VarKind kind, int32_t count) {
  switch (kind) {
    case VarKind::Integer: return v.integerCells.reserve(count);
    case VarKind::Long: return v.longCells.reserve(count);
    case VarKind::Float: return v.floatCells.reserve(count);
    default: return v.stringCells.reserve(count);
  }
}

// Checks the array table, then the bounds, then the room in the pool, and changes the store only
// after all three. A refused declaration therefore reserves no cells and adds no entry.
void DeclareArray(Runtime& rt, const NameItem& item) {
  VariableStore& v = rt.variables;
  if (v.arrays.count() >= kMaxVariables) {
    FatalError(rt, kArraysFull);
    return;
  }
  ArrayShape shape;
  shape.kind = KindOfName(item.name.view());
  if (!ReadIndexList(rt, item.dimensions.view(), shape.bounds)) return;
  int64_t count = 1;
  for (int32_t bound : shape.bounds) {
    // A bound is the highest index, not the length: bounds 2 and 3 give 3 * 4 = 12 elements, and a
    // bound of 0 leaves the product unchanged.
    count *= static_cast<int64_t>(bound) + 1;
    // Stopping here keeps the 64-bit product from overflowing with further bounds; a count this
    // far out is refused below in either direction.
    if (count > kPoolCells || count < -kPoolCells) break;
  }
  // A negative count (negative bounds) would hand cells back: it is refused like too many.
  if (count < 0 || LastUsedCell(v, shape.kind) + count > kPoolCells - 1) {
    FatalError(rt, kTooManyElements, rt.interp.args.view());
    return;
  }
  shape.count = static_cast<int32_t>(count);
  shape.first = ReserveCells(v, shape.kind, shape.count);
  // Only numeric arrays record the address of their first cell. cellShift is the cell size as a
  // power of two, 3 for 8 bytes and 2 for 4, so element 5 of a Float array starts 5 << 3 = 40
  // bytes after it.
  if (IsNumericKind(shape.kind)) {
    shape.cells = static_cast<char*>(PoolCell(v, shape.kind, shape.first).address);
    shape.cellShift = shape.kind == VarKind::Float ? 3 : 2;
  }
  VariableName name;
  name.assign(item.name.view());
  v.arrays.value(v.arrays.declare(name)) = shape;
}

void DeclareStatement(Runtime& rt) {
  rt.interp.handled = true;
  NameItem item;
  do {
    // In a do-while loop, continue jumps to the condition, so a name that was not accepted is
    // skipped and item.last still decides whether the list goes on.
    if (!ReadName(rt, item)) continue;
    if (item.hasDimensions) {
      DeclareArray(rt, item);
    } else {
      DeclareNewScalar(rt, item.name);
    }
  } while (!item.last);
}

// A list of scalars whose names are all accepted, compiled: the names as reading the
// list gives them, each declared after the end-of-list flag is set as its item sets it.
bool RunCompiledDeclare(Runtime& rt, const CompiledStatement& form) {
  rt.interp.handled = true;
  // The names come from the compiled form, so the argument text is dropped whole instead of being
  // cut item by item.
  rt.interp.args.clear();
  // back() needs a list that is not empty; CompileDeclare adds at least one scalar before it sets
  // a runner.
  const DeclaredScalar* last = &form.scalars.back();
  for (const DeclaredScalar* d = form.scalars.data(); d <= last; ++d) {
    rt.result.endOfList = d == last;
    DeclareNewScalar(rt, d->name, d->kind);
  }
  return true;
}

// The scalar of a one-name list declared as RunCompiledDeclare declares it.
[[gnu::noinline]] bool DeclareOnlyScalar(Runtime& rt, const DeclaredScalar& d) {
  DeclareNewScalar(rt, d.name, d.kind);
  return true;
}

// A list of one scalar of the table `Table`: in the usual case, a procedure declaring its
// name again, declared in place without saving registers for the rarer steps.
template <auto Table>
bool RunCompiledDeclareOne(Runtime& rt, const CompiledStatement& form) {
  rt.interp.handled = true;
  rt.interp.args.clear();
  rt.result.endOfList = true;
  const DeclaredScalar& d = form.scalars.front();
  // Null means that the name was not redeclared in place. The full declaration then runs,
  // including the error for a full table.
  if ((rt.variables.*Table).redeclare(d.name) == nullptr) [[unlikely]]
    return DeclareOnlyScalar(rt, d);
  return true;
}

// Choosing the table once, when the statement is compiled, spares each run the switch over the
// kind. A kind without its own case gets the general loop, which handles a list of one as well.
CompiledRunner DeclareOneRunner(VarKind kind) {
  switch (kind) {
    case VarKind::Integer: return RunCompiledDeclareOne<&VariableStore::integers>;
    case VarKind::Long: return RunCompiledDeclareOne<&VariableStore::longs>;
    case VarKind::Float: return RunCompiledDeclareOne<&VariableStore::floats>;
    case VarKind::String: return RunCompiledDeclareOne<&VariableStore::strings>;
    default: return RunCompiledDeclare;
  }
}

// One name that CutName rejects, or one with dimensions, makes the whole statement uncompiled.
// out.scalars may by then hold the earlier names, but out.run has not been set.
bool CompileDeclare(Runtime& rt, const StatementText& text, CompiledStatement& out) {
  std::string_view list = text.args;
  NameItem item;
  do {
    if (CutName(list, rt.functions, item) != 0 || item.hasDimensions) return false;
    DeclaredScalar d;
    d.name.assign(item.name.view());
    d.kind = KindOfName(item.name.view());
    out.scalars.push_back(d);
  } while (!item.last);
  // Chosen after the loop because it depends on the final length: the one-name runners look only
  // at the front scalar and would ignore others.
  out.run = out.scalars.size() == 1 ? DeclareOneRunner(out.scalars.front().kind) : RunCompiledDeclare;
  return true;
}

const CommandEntry kDeclareCommands[] = {
    {static_cast<uint8_t>(Cmd::kDECLARE), DeclareStatement, CompileDeclare},
};

}  // namespace

VariableCell DeclareNewScalar(Runtime& rt, const VariableName& name, VarKind kind) {
  VariableCell cell = DeclareScalar(rt.variables, name, kind);
  // The error is raised here, but the empty cell is still returned, so callers have to test
  // found() before using it.
  if (!cell.found()) ScalarsFull(rt, kind);
  return cell;
}

void ScalarsFull(Runtime& rt, VarKind kind) { FatalError(rt, ScalarsFullError(kind)); }

VariableCell DeclareNewScalar(Runtime& rt, const KString& upperName) {
  VariableName name;
  name.assign(upperName.view());
  return DeclareNewScalar(rt, name, KindOfName(upperName.view()));
}

void RegisterDeclareCommands(CommandTable& table) { table.add(kDeclareCommands); }

}  // namespace kv
