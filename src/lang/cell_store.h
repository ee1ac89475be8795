// Storing a value into a variable's cell by the cell's kind: the assignment statements
// and INPUT write through these.
#pragma once

#include "core/kstring.h"
#include "lang/results.h"
#include "lang/variables.h"

namespace kv {

// % and & take the integer, ! the float, $ the number's text (made only then). Area cells
// are not stored through here (their value is a block, see LET).
inline void StoreNumber(const VariableCell& cell, const Results& r) {
  switch (cell.kind) {
    case VarKind::Integer:
    case VarKind::Long: cell.integer() = r.integer; break;
    case VarKind::Float: cell.real() = r.real; break;
    case VarKind::String: cell.text() = r.text(); break;
    case VarKind::Area:
    case VarKind::None: break;
  }
}
// $ takes the text as it is; % and & its integer conversion, ! its float conversion, with
// the value read also when the text is not completely a number (12abc gives 12).
void StoreText(const VariableCell& cell, const KString& text);

}  // namespace kv
