// Storing a value into a variable's cell by the cell's kind: the assignment statements
// and INPUT write through these.
#pragma once

#include "core/kstring.h"
#include "lang/results.h"
#include "lang/variables.h"

namespace kv {

// % and & take the integer, ! the float, $ the number's text (made only then). Area cells
// are not stored through here (their value is a block, see LET).
// A cell of a numeric kind.
inline void StoreNumberCell(const VariableCell& cell, const Results& r) {
  if (cell.kind == VarKind::Float)
    cell.real() = r.real;
  else
    cell.integer() = r.integer;
}
inline void StoreNumber(const VariableCell& cell, const Results& r) {
  switch (cell.kind) {
    case VarKind::Integer:
    case VarKind::Long:
    case VarKind::Float: StoreNumberCell(cell, r); break;
    case VarKind::String: cell.text() = r.text(); break;
    case VarKind::Area:
    case VarKind::None: break;
  }
}
// $ takes the text as it is; % and & its integer conversion, ! its float conversion, with
// the value read also when the text is not completely a number (12abc gives 12).
void StoreText(const VariableCell& cell, const KString& text);

}  // namespace kv
