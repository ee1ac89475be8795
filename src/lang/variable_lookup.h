// Resolving a variable reference to its cell, and reading a cell into the registers.
#pragma once
#include <string_view>

#include "lang/conversions.h"
#include "lang/results.h"
#include "lang/variables.h"

namespace kv {

struct Runtime;

enum class Lookup { Found, NotFound, Failed };  // Failed: an error was raised already

// Reads up to three integer expressions from `text` (a comma is appended, each is read
// with the comma delimiter); those not given are 0. Error 254 when text is left after
// the third. The argument text and found delimiter are kept.
bool ReadIndexList(Runtime& rt, std::string_view text, int32_t out[3]);

// `text` is upper-cased and trimmed: a scalar name, or NAME[i], NAME[i,j], NAME[i,j,k].
// Index expressions are evaluated (errors 233 and 254; 122 for "]" without "["), the
// argument text and found delimiter of the enclosing evaluation are kept.
Lookup ResolveVariable(Runtime& rt, std::string_view text, VariableCell* cell);
Lookup ResolveElement(Runtime& rt, std::string_view text, VariableCell* cell);

// The cell's value into the result registers with the type tag of its kind; numbers also
// in their text form, strings also as numbers (the two conversions).
void LoadCell(Runtime& rt, const VariableCell& cell);
// The same for a cell of a numeric kind.
inline void LoadNumberCell(Results& r, const PrintFormat& format, const VariableCell& cell) {
  if (cell.kind == VarKind::Float) {
    r.real = cell.real();
    r.integer = r.integer2 = TruncateToInteger(r.real);
    r.setFloatText(format, r.real);
    r.type = Type::Float;
  } else {
    r.integer = r.integer2 = cell.integer();
    r.real = cell.integer();
    r.setIntegerText(format, r.integer);
    r.type = cell.kind == VarKind::Integer ? Type::Integer : Type::Long;
  }
}

}  // namespace kv
