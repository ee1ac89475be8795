// @ADDR: the memory address of a variable's value cell, for passing it by reference.
#include <cstdint>

#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/functions.h"
#include "lang/names.h"
#include "lang/variable_lookup.h"

namespace kv {

namespace {

constexpr int kUndeclared = 215;

// The argument is a name or an element reference up to the ")", not evaluated. For an
// area variable the address is that of the cell holding the block pointer.
void AddressFunction(Runtime& rt) {
  KString name = CutArgument(rt, ')');
  UpperCase(name);
  VariableCell cell;
  Lookup found = ResolveVariable(rt, name.view(), &cell);
  if (found == Lookup::NotFound) FatalError(rt, kUndeclared, name.view());
  Results& r = rt.result;
  r.integer = r.integer2 = found == Lookup::Found ? static_cast<int32_t>(reinterpret_cast<uintptr_t>(cell.address)) : 0;
  r.real = r.integer;
  r.setIntegerText(rt.format, r.integer);
  r.type = Type::Long;
}

const FunctionEntry kAddressFunctions[] = {
    {static_cast<uint8_t>(Fn::kADDR), AddressFunction},
};

}  // namespace

void RegisterAddressFunctions(FunctionTable& table) { table.add(kAddressFunctions); }

}  // namespace kv
