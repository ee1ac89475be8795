#include "ui/model/print_statement.h"

#include <algorithm>

#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "ui/model/console_io.h"

namespace kv {

namespace {

// Widths beyond this cannot show in a 255-character text.
constexpr int kMaxWidth = KString::kMax;

int Width(int32_t w) { return std::clamp(w, 0, kMaxWidth); }

// Items end at "," (a blank follows) or ";" (nothing follows); the statement ends with a
// line break unless its last item ended at ";".
void PrintStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (rt.interp.args.empty()) {
    ConsoleFlush(rt, "\n");
    return;
  }
  ForbidWhilePrinting(rt, "PRINT");
  char delimiter = ' ';
  do {
    Evaluate(rt, 'p', kAnyType);
    KString text = FormatPrintItem(rt.result, rt.format);
    delimiter = rt.result.delimiter.empty() ? ' ' : rt.result.delimiter[0];
    if (delimiter == ',') text.append(' ');
    ConsoleFlush(rt, text.view());
    // An item that used up the text ends the list even when the evaluator left its
    // end-of-list flag clear (a function call directly before a final ";").
  } while (!rt.result.endOfList && !rt.interp.args.empty());
  if (delimiter != ';') ConsoleFlush(rt, "\n");
}

void TextWidthStatement(Runtime& rt) {
  rt.format.textWidth = ReadInt(rt, ' ');
  rt.interp.handled = true;
}

const CommandEntry kPrintCommands[] = {
    {static_cast<uint8_t>(Cmd::kPRINT), PrintStatement},
    {static_cast<uint8_t>(Cmd::kTEXTWIDTH), TextWidthStatement},
};

}  // namespace

KString FormatPrintItem(const Results& item, const PrintFormat& format) {
  KString text;
  switch (item.type) {
    case Type::String:
      text = item.text;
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

void RegisterPrintCommands(CommandTable& table) { table.add(kPrintCommands); }

}  // namespace kv
