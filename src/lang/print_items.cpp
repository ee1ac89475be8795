#include "lang/print_items.h"

#include <algorithm>

#include "core/runtime.h"
#include "lang/evaluator.h"

namespace kv {

namespace {

// Widths beyond this cannot show in a 255-character text.
constexpr int kMaxWidth = KString::kMax;

int Width(int32_t w) { return std::clamp(w, 0, kMaxWidth); }

}  // namespace

KString FormatPrintItem(const Results& item, const PrintFormat& format) {
  KString text;
  switch (item.type) {
    case Type::String:
      text = item.text();
      while (text.size() < Width(format.textWidth)) text.append(' ');
      break;
    case Type::Integer:
    case Type::Long:
      FormatInteger(format, item.integer, text);
      break;
    case Type::Float:
      FormatFloat(format, item.real, text);
      break;
    case Type::None:
      break;
  }
  return text;
}

void PrintItemList(Runtime& rt, PrintTarget& target) {
  char delimiter = ' ';
  do {
    Evaluate(rt, kListItem, kAnyType);
    KString text = FormatPrintItem(rt.result, rt.format);
    delimiter = rt.result.delimiter.empty() ? ' ' : rt.result.delimiter[0];
    if (delimiter == ',') text.append(' ');
    target.write(rt, text.view());
    // An item that used up the text ends the list even when the evaluator left its
    // end-of-list flag clear (a function call directly before a final ";").
  } while (!rt.result.endOfList && !rt.interp.args.empty());
  if (delimiter != ';') target.endLine(rt);
}

}  // namespace kv
