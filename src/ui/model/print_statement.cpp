// PRINT on the console (or, with "#", to a user file) and TEXTWIDTH.
#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/print_items.h"
#include "os/file_text_io.h"
#include "ui/model/console_io.h"

namespace kv {

namespace {

// The standard output is flushed after each item.
class ConsoleTarget final : public PrintTarget {
 public:
  void write(Runtime& rt, std::string_view text) override { ConsoleFlush(rt, text); }
  void endLine(Runtime& rt) override { ConsoleFlush(rt, "\n"); }
};

void PrintStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (rt.interp.args.empty()) {
    ConsoleFlush(rt, "\n");
    return;
  }
  if (StartsWithFileNumber(rt)) {
    PrintToFile(rt);
    return;
  }
  ForbidWhilePrinting(rt, "PRINT");
  ConsoleTarget console;
  PrintItemList(rt, console);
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

void RegisterPrintCommands(CommandTable& table) { table.add(kPrintCommands); }

}  // namespace kv
