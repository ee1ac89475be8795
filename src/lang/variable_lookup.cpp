/*
 * Turns the text of a variable reference into the cell holding its value, and copies a cell into
 * the result registers. A closing bracket leads to the element path, which runs the evaluator on
 * the indices before it looks for the array; other text is looked up as a scalar. Callers resolve
 * first and load only on Found, since the other outcomes supply no cell.
 */
#include "lang/variable_lookup.h"

#include "core/errors.h"
#include "core/runtime.h"
#include "lang/conversions.h"
#include "lang/evaluator.h"
#include "lang/names.h"

namespace kv {

namespace {

constexpr int kBadName = 122;
constexpr int kNoSuchElement = 233;
constexpr int kTooManyDimensions = 254;

}  // namespace

// Reads up to three integer expressions from `text` followed by a comma; bounds not
// given are 0. False after error 254 (text left after the third).
bool ReadIndexList(Runtime& rt, std::string_view text, int32_t out[3]) {
  KString saved = rt.interp.args;
  KString savedDelimiter = rt.result.delimiter;
  KString& args = rt.interp.args;
  // With the added comma the last index ends like the others: "2,5" becomes "2,5,", two rounds
  // empty the text, and out is {2, 5, 0}.
  args.assign(text);
  args.append(',');
  out[0] = out[1] = out[2] = 0;
  for (int k = 0; k < 3 && !args.empty(); ++k) {
    Evaluate(rt, ',', kAnyType);
    out[k] = rt.result.integer;
  }
  bool ok = args.empty();
  rt.interp.args = saved;
  rt.result.delimiter = savedDelimiter;
  if (!ok) FatalError(rt, kTooManyDimensions);
  return ok;
}

Lookup ResolveElement(Runtime& rt, std::string_view text, VariableCell* cell) {
  size_t open = text.find('[');
  if (open == std::string_view::npos) {
    FatalError(rt, kBadName, text);
    return Lookup::Failed;
  }
  // The index text is cut to 32 characters.
  std::string_view inside = text.substr(open + 1, text.size() - open - 2);
  if (inside.size() > kMaxNameLength) inside = inside.substr(0, kMaxNameLength);
  int32_t index[3];
  // The indices come before the name, so their errors are raised even for an undeclared array.
  if (!ReadIndexList(rt, inside, index)) return Lookup::Failed;

  VariableName name;
  if (!name.assign(Trim(text.substr(0, open)))) return Lookup::NotFound;
  NamedTable<ArrayShape>& arrays = rt.variables.arrays;
  int number = arrays.find(name);
  if (number == 0) return Lookup::NotFound;
  const ArrayShape& shape = arrays.value(number);
  // Bounds are inclusive and all three count: with bounds {4, 0, 0}, index {4, 0, 0} passes and
  // {4, 1, 0} raises 233.
  for (int k = 0; k < 3; ++k) {
    if (index[k] < 0 || index[k] > shape.bounds[k]) {
      FatalError(rt, kNoSuchElement);
      return Lookup::Failed;
    }
  }
  *cell = ElementCell(rt.variables, shape, index);
  return Lookup::Found;
}

Lookup ResolveVariable(Runtime& rt, std::string_view text, VariableCell* cell) {
  if (!text.empty() && text.back() == ']') return ResolveElement(rt, text, cell);
  VariableName name;
  if (!name.assign(text)) return Lookup::NotFound;
  *cell = FindScalar(rt.variables, name, KindOfName(text));
  return cell->found() ? Lookup::Found : Lookup::NotFound;
}

void LoadCell(Runtime& rt, const VariableCell& cell) {
  Results& r = rt.result;
  switch (cell.kind) {
    case VarKind::Integer:
    case VarKind::Long:
    case VarKind::Float:
      LoadNumberCell(r, rt.format, cell);
      break;
    case VarKind::String:
      r.setText(cell.text());
      // The integer and the real are converted from the text separately.
      r.integer = r.integer2 = TextToInteger(r.text().view()).value;
      r.real = TextToFloat(r.text().view()).value;
      r.type = Type::String;
      break;
    case VarKind::Area:
    case VarKind::None:
      break;
  }
}

}  // namespace kv
