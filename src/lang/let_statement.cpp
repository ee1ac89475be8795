// LET: target "=" value. The target is a scalar or an array element of any kind, or an
// area variable; a string target takes a list of items, the others one expression.
#include <cstring>

#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/cell_store.h"
#include "lang/conversions.h"
#include "lang/evaluator.h"
#include "lang/names.h"
#include "lang/variable_lookup.h"

namespace kv {

namespace {

constexpr int kUndeclared = 215;
constexpr int kAreaNotDimensioned = 243;

// The items of a string value, each item's string result appended, a blank after an item
// that ended at ",". A number item gives its text form: the text of a variable of its
// kind, a literal as written, an operator result as its 20-decimal literal, and a
// function's number as @STR$ would write it.
KString ReadStringList(Runtime& rt) {
  KString value;
  const Results& r = rt.result;
  do {
    Evaluate(rt, 'p', kAnyType);
    value.append(r.text.view());
    if (!r.delimiter.empty() && r.delimiter[0] == ',') value.append(' ');
  } while (!r.endOfList && !rt.interp.args.empty());
  return value;
}

int32_t BlockAddress(const AreaVariable& area) {
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(area.block));
}

// An area takes a block address. Storing an arbitrary number as the address of the bytes
// that SETBYTE and CLEAR write would let a program write anywhere in memory, so only
// addresses the runtime can vouch for are taken: 0 leaves the area without block, and the
// block of a dimensioned area makes this area use that block, with that block's highest
// offset so that no access goes beyond it. Any other number raises 243.
void AssignAreaBlock(Runtime& rt, AreaVariable& target, int32_t address) {
  if (address == 0) {
    target.block = nullptr;
    return;
  }
  NamedTable<AreaVariable>& areas = rt.variables.areas;
  for (int n = 1; n <= areas.count(); ++n) {
    const AreaVariable& owner = areas.value(n);
    if (owner.block != nullptr && BlockAddress(owner) == address) {
      target = owner;
      return;
    }
  }
  FatalError(rt, kAreaNotDimensioned);
}

// A numeric target given a string takes the number its text stands for, as INPUT does.
void StoreResult(Runtime& rt, const VariableCell& cell) {
  const Results& r = rt.result;
  if (cell.kind == VarKind::Area) {
    AssignAreaBlock(rt, cell.area(), r.type == Type::String ? TextToInteger(r.text.view()).value : r.integer);
  } else if (r.type == Type::String) {
    StoreText(cell, r.text);
  } else {
    StoreNumber(cell, r.integer, r.real, r.text);
  }
}

// The argument text is split at its first "=", also one inside brackets or quotes.
void LetStatement(Runtime& rt) {
  rt.interp.handled = true;
  KString& args = rt.interp.args;
  const void* equals = std::memchr(args.data(), '=', static_cast<size_t>(args.size()));
  if (equals == nullptr) {
    FatalError(rt, kUndeclared);
    return;
  }
  const int at = static_cast<int>(static_cast<const char*>(equals) - args.data());
  const KString target = NameText(args.view().substr(0, static_cast<size_t>(at)));
  args.eraseFront(at + 1);
  args.assign(Trim(args.view()));

  // An element's indices are evaluated and its cell found before the value; a scalar is
  // looked up after the value has been evaluated.
  VariableCell cell;
  const bool element = !target.empty() && target.view().back() == ']';
  if (element) {
    const Lookup found = ResolveElement(rt, target.view(), &cell);
    if (found == Lookup::Failed) return;
    if (found == Lookup::NotFound) {
      FatalError(rt, kUndeclared, target.view());
      return;
    }
  }
  const VarKind kind = element ? cell.kind : KindOfName(target.view());
  if (kind == VarKind::String) {
    rt.result.text = ReadStringList(rt);
    rt.result.type = Type::String;
  } else {
    Evaluate(rt, ' ', kAnyType);
  }
  if (!element) {
    VariableName name;
    if (name.assign(target.view())) cell = FindScalar(rt.variables, name, kind);
    if (!cell.found()) {
      FatalError(rt, kUndeclared, target.view());
      return;
    }
  }
  StoreResult(rt, cell);
}

const CommandEntry kLetCommands[] = {
    {static_cast<uint8_t>(Cmd::kLET), LetStatement},
};

}  // namespace

void RegisterLetCommands(CommandTable& table) { table.add(kLetCommands); }

}  // namespace kv
