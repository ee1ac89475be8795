#include "ui/model/print_statement.h"

#include <algorithm>
#include <cstdio>

#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "ui/model/console_io.h"

namespace kv {

namespace {

// Widths and decimals beyond these cannot show in a 255-character text.
constexpr int kMaxWidth = KString::kMax;
constexpr int kMaxDecimals = 200;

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
    KString text = FormatPrintItem(rt.result, rt.printFormat);
    delimiter = rt.result.delimiter.empty() ? ' ' : rt.result.delimiter[0];
    if (delimiter == ',') text.append(' ');
    ConsoleFlush(rt, text.view());
    // An item that used up the text ends the list even when the evaluator left its
    // end-of-list flag clear (a function call directly before a final ";").
  } while (!rt.result.endOfList && !rt.interp.args.empty());
  if (delimiter != ';') ConsoleFlush(rt, "\n");
}

void DecimalsStatement(Runtime& rt) {
  rt.printFormat.decimals = ReadInt(rt, ' ');
  rt.interp.handled = true;
}

void TextWidthStatement(Runtime& rt) {
  rt.printFormat.textWidth = ReadInt(rt, ' ');
  rt.interp.handled = true;
}

void NumberWidthStatement(Runtime& rt) {
  rt.printFormat.numberWidth = ReadInt(rt, ' ');
  rt.interp.handled = true;
}

const CommandEntry kPrintCommands[] = {
    {static_cast<uint8_t>(Cmd::kPRINT), PrintStatement},
    {static_cast<uint8_t>(Cmd::kDECIMALS), DecimalsStatement},
    {static_cast<uint8_t>(Cmd::kTEXTWIDTH), TextWidthStatement},
    {static_cast<uint8_t>(Cmd::kNUMBERWIDTH), NumberWidthStatement},
};

}  // namespace

KString FormatPrintItem(const Results& item, const PrintFormat& format) {
  char buffer[1024];
  switch (item.type) {
    case Type::String: {
      KString text = item.text;
      while (text.size() < Width(format.textWidth)) text.append(' ');
      return text;
    }
    case Type::Integer:
    case Type::Long:
      std::snprintf(buffer, sizeof buffer, "%*d", Width(format.numberWidth), static_cast<int>(item.integer));
      return KString(buffer);
    case Type::Float:
      std::snprintf(buffer, sizeof buffer, "%*.*f", Width(format.numberWidth),
                    std::clamp(format.decimals, 0, kMaxDecimals), item.real);
      return KString(buffer);
    case Type::None:
      break;
  }
  return KString();
}

void RegisterPrintCommands(CommandTable& table) { table.add(kPrintCommands); }

}  // namespace kv
