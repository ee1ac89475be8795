// INPUT on the console (or, with "#", from a user file): one line into a variable.
#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/input_target.h"
#include "os/file_text_io.h"
#include "ui/model/console_io.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

constexpr int kLineCapacity = 128;  // the standard input's buffer

void InputStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (StartsWithFileNumber(rt)) {
    InputFromFile(rt);
    return;
  }
  ForbidWhilePrinting(rt, "INPUT");
  InputTarget target;
  if (!ReadInputTarget(rt, target)) return;  // error mode -1: there is nothing to read into
  char buffer[kLineCapacity];
  int n = ConsoleReadLine(rt, buffer, kLineCapacity);
  // The line is what came before its ending: 13 and 10, or Ctrl+Z after a wait.
  int length = 0;
  while (length < n && buffer[length] != 13 && buffer[length] != 26) ++length;
  StoreInputLine(rt, target, KString(std::string_view(buffer, static_cast<size_t>(length))));
  ConsoleWrite(rt, "\n");
}

void IntegerInput(Runtime& rt) { ReturnInteger(rt, rt.lastInput.integer); }
void LongInput(Runtime& rt) { ReturnInteger(rt, rt.lastInput.longInteger); }
void RealInput(Runtime& rt) {
  rt.result.real = rt.lastInput.real;
  rt.result.type = Type::Float;
}
void TextInput(Runtime& rt) { ReturnText(rt, rt.lastInput.text.view()); }

const CommandEntry kInputCommands[] = {
    {static_cast<uint8_t>(Cmd::kINPUT), InputStatement},
};

const SystemVariableEntry kInputSystemVariables[] = {
    {static_cast<uint8_t>(Sys::kINPUT_I), IntegerInput},
    {static_cast<uint8_t>(Sys::kINPUT_L), LongInput},
    {static_cast<uint8_t>(Sys::kINPUT_F), RealInput},
    {static_cast<uint8_t>(Sys::kINPUT_S), TextInput},
};

}  // namespace

void RegisterInputCommands(CommandTable& table) { table.add(kInputCommands); }
void RegisterInputValues(ValueTables& tables) { tables.systemVariables.add(kInputSystemVariables); }

}  // namespace kv
