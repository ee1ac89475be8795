#include "lang/cell_store.h"

#include "lang/conversions.h"

namespace kv {

void StoreText(const VariableCell& cell, const KString& text) {
  switch (cell.kind) {
    case VarKind::Integer:
    // Only the value of the conversion is used, so incomplete numbers are not reported here.
    case VarKind::Long: cell.integer() = TextToInteger(text.view()).value; break;
    case VarKind::Float: cell.real() = TextToFloat(text.view()).value; break;
    case VarKind::String: cell.text() = text; break;
    case VarKind::Area:
    case VarKind::None: break;
  }
}

}  // namespace kv
