// The four unnamed arrays: DIM% DIM& DIM! DIM$ dimension them once, SETDIM% ... store
// an element, @GETDIM% ... read one.
#include <charconv>

#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/conversions.h"
#include "lang/evaluator.h"
#include "lang/functions.h"

namespace kv {

namespace {

constexpr int kOutOfRange = 207;
constexpr int kBadSize = 231;

// A highest index of -1 marks an array that has not been dimensioned. A refused size leaves that
// mark in place, so a later DIM of the same array is still accepted.
template <typename Cell>
void Dimension(Runtime& rt, DimArray<Cell>& array, int usedTwiceError) {
  rt.interp.handled = true;
  if (array.highest != -1) {
    FatalError(rt, usedTwiceError);
    return;
  }
  int32_t n = ReadInt(rt, ' ');
  if (n < 0 || n > kPoolCells - 1) {
    FatalError(rt, kBadSize);
    return;
  }
  // Indexes run from 0 to n, so a size of 10 makes 11 cells. make_unique value-initialises them:
  // numbers start at 0. The highest index is set only after the allocation, so it never admits an
  // index without a cell.
  array.cells = std::make_unique<Cell[]>(static_cast<size_t>(n) + 1);
  array.highest = n;
}

void DimIntegers(Runtime& rt) { Dimension(rt, rt.variables.dimIntegers, 116); }
void DimLongs(Runtime& rt) { Dimension(rt, rt.variables.dimLongs, 117); }
void DimStrings(Runtime& rt) { Dimension(rt, rt.variables.dimStrings, 118); }
void DimFloats(Runtime& rt) { Dimension(rt, rt.variables.dimFloats, 119); }

// "index=value": the element the index names, or null after error 207.
template <typename Cell>
Cell* ElementToStore(Runtime& rt, DimArray<Cell>& array) {
  rt.interp.handled = true;
  // The index is kept in a local because evaluating the value afterwards overwrites rt.result.
  int32_t index = ReadInt(rt, '=');
  // This also covers an array without DIM: its highest index is -1, so even index 0 is refused and
  // the null cells pointer is not used.
  if (index < 0 || index > array.highest) {
    FatalError(rt, kOutOfRange);
    return nullptr;
  }
  // The value is evaluated only once the index is accepted. It stays in rt.result, where the
  // caller takes the member that fits its array.
  Evaluate(rt, kWholeText, kAnyType);
  return &array.cells[static_cast<size_t>(index)];
}

void SetDimInteger(Runtime& rt, DimArray<int32_t>& array) {
  // Null means that error 207 has been raised already; nothing is stored then.
  if (int32_t* cell = ElementToStore(rt, array)) *cell = rt.result.integer;
}
void SetDimIntegers(Runtime& rt) { SetDimInteger(rt, rt.variables.dimIntegers); }
void SetDimLongs(Runtime& rt) { SetDimInteger(rt, rt.variables.dimLongs); }
void SetDimFloats(Runtime& rt) {
  if (double* cell = ElementToStore(rt, rt.variables.dimFloats)) *cell = rt.result.real;
}
void SetDimStrings(Runtime& rt) {
  if (KString* cell = ElementToStore(rt, rt.variables.dimStrings)) *cell = rt.result.text();
}

// The element the function's index names, or null after error 207, whose text ends with
// the highest index.
template <typename Cell>
const Cell* ElementToRead(Runtime& rt, const DimArray<Cell>& array) {
  int32_t index = ReadInt(rt, ')');
  if (index < 0 || index > array.highest) {
    // Sixteen characters are enough for any 32-bit number, which needs at most 11 with its sign.
    // to_chars writes no terminator, so the length comes from the end pointer. For an array
    // without DIM the text is -1.
    char highest[16];
    auto end = std::to_chars(highest, highest + sizeof highest, array.highest).ptr;
    FatalError(rt, kOutOfRange, std::string_view(highest, static_cast<size_t>(end - highest)));
    return nullptr;
  }
  return &array.cells[static_cast<size_t>(index)];
}

// The Integer and Long arrays have the same cell type, so only the type tag tells their results
// apart. The number is written in its integer, real and text forms, so that none keeps a value
// from evaluating the index.
void GetDimInteger(Runtime& rt, const DimArray<int32_t>& array, Type type) {
  const int32_t* cell = ElementToRead(rt, array);
  Results& r = rt.result;
  r.integer = r.integer2 = cell ? *cell : 0;
  r.real = r.integer;
  r.setIntegerText(rt.format, r.integer);
  r.type = type;
}
void GetDimIntegers(Runtime& rt) { GetDimInteger(rt, rt.variables.dimIntegers, Type::Integer); }
void GetDimLongs(Runtime& rt) { GetDimInteger(rt, rt.variables.dimLongs, Type::Long); }
void GetDimFloats(Runtime& rt) {
  const double* cell = ElementToRead(rt, rt.variables.dimFloats);
  Results& r = rt.result;
  // After error 207 the function still returns to its caller, so the result is filled with a
  // defined 0.
  r.real = cell ? *cell : 0;
  r.integer = r.integer2 = TruncateToInteger(r.real);
  r.setFloatText(rt.format, r.real);
  r.type = Type::Float;
}
void GetDimStrings(Runtime& rt) {
  const KString* cell = ElementToRead(rt, rt.variables.dimStrings);
  Results& r = rt.result;
  if (cell) {
    r.setText(*cell);
  } else {
    // Without a cell the text is emptied; otherwise whatever evaluating the index left there could
    // pass for the element.
    r.textForWrite().clear();
  }
  // Set on both paths, since evaluating the index changes the type too, and CheckMode would report
  // error 216 for a number where a string is wanted.
  r.type = Type::String;
}

const CommandEntry kDimCommands[] = {
    {Code(Cmd::kDIM_I), DimIntegers},       {Code(Cmd::kDIM_L), DimLongs},
    {Code(Cmd::kDIM_F), DimFloats},         {Code(Cmd::kDIM_S), DimStrings},
    {Code(Cmd::kSETDIM_I), SetDimIntegers}, {Code(Cmd::kSETDIM_L), SetDimLongs},
    {Code(Cmd::kSETDIM_F), SetDimFloats},   {Code(Cmd::kSETDIM_S), SetDimStrings},
};

const FunctionEntry kDimFunctions[] = {
    {Code(Fn::kGETDIM_I), GetDimIntegers},
    {Code(Fn::kGETDIM_L), GetDimLongs},
    {Code(Fn::kGETDIM_F), GetDimFloats},
    {Code(Fn::kGETDIM_S), GetDimStrings},
};

}  // namespace

void RegisterDimCommands(CommandTable& table) { table.add(kDimCommands); }
void RegisterDimFunctions(FunctionTable& table) { table.add(kDimFunctions); }

}  // namespace kv
