// The window side of kelvcon: every command and function that no module of the portable
// runtime handles belongs to the window side of kelvrun.exe (or to a Windows service),
// and reports 237 "Der Befehl setzt ein Fenster vorraus!" here. System variables are left
// alone: one without a handler reads as 0, as the window's do while there is no window.
#include "core/commands.h"
#include "core/errors.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

constexpr int kMsgNeedsWindow = 237;
constexpr uint8_t kCallToken = static_cast<uint8_t>(Cmd::kCALL);

// Tokens without a handler of their own that still are no window statements: the
// procedure call, and the single-line conditions the interpreter loop takes itself.
bool HandledElsewhere(uint8_t code) {
  return code == kCallToken || code == static_cast<uint8_t>(Cmd::kIF_LINE) ||
         code == static_cast<uint8_t>(Cmd::kIFNOT_LINE);
}

void NoWindowStatement(Runtime& rt) {
  rt.interp.handled = true;
  FatalError(rt, kMsgNeedsWindow);
}

// In error mode -1 the call goes on: its arguments are skipped and it gives 0.
void NoWindowFunction(Runtime& rt) {
  FatalError(rt, kMsgNeedsWindow);
  CutArgument(rt, ')');
  ReturnInteger(rt, 0);
}

template <typename Visit>
void ForEachToken(TokenKind kind, Visit visit) {
  int count = 0;
  const TokenName* tokens = AllTokens(&count);
  for (int i = 0; i < count; ++i)
    if (tokens[i].kind == kind) visit(tokens[i].code);
}

}  // namespace

void RegisterConsoleDdeCommands(CommandTable& table);

void HostRegisterCommands(CommandTable& table) {
  RegisterConsoleDdeCommands(table);
  ForEachToken(TokenKind::Command, [&](uint8_t code) {
    if (HandledElsewhere(code) || table[code]) return;
    const CommandEntry entry[] = {{code, NoWindowStatement}};
    table.add(entry);
  });
}

void HostRegisterValues(ValueTables& tables) {
  ForEachToken(TokenKind::Function, [&](uint8_t code) {
    if (tables.functions[code]) return;
    const FunctionEntry entry[] = {{code, NoWindowFunction}};
    tables.functions.add(entry);
  });
}

}  // namespace kv
