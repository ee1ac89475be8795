// INPUT on the console: one typed line into a variable.
#include <optional>

#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "ui/model/console_io.h"
#include "ui/model/input_target.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

constexpr int kMsgNotDeclared = 215;
constexpr int kLineCapacity = 128;  // the standard input's buffer

// Latin-1 upper case as variable names use it: a-z, 0xE0-0xF6 and 0xF8-0xFE.
KString UpperCaseName(const KString& text) {
  KString upper = text;
  char* p = upper.data();
  for (int i = 0; i < upper.size(); ++i) {
    uint8_t c = upper.byte(i);
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) p[i] = static_cast<char>(c - 0x20);
  }
  return upper;
}

KString Trimmed(const KString& text) {
  int b = 0, e = text.size();
  while (b < e && text.byte(b) < 0x21) ++b;
  while (e > b && text.byte(e - 1) < 0x21) --e;
  return KString(text.view().substr(static_cast<size_t>(b), static_cast<size_t>(e - b)));
}

std::optional<InputKind> KindOf(const KString& name) {
  switch (name.empty() ? '\0' : name[name.size() - 1]) {
    case '$': return InputKind::Text;
    case '%': return InputKind::Integer;
    case '&': return InputKind::LongInteger;
    case '!': return InputKind::Real;
    default: return std::nullopt;
  }
}

void InputStatement(Runtime& rt) {
  rt.interp.handled = true;
  ForbidWhilePrinting(rt, "INPUT");
  const KString name = UpperCaseName(Trimmed(rt.interp.args));
  std::optional<InputKind> kind = KindOf(name);
  const bool declared = kind && InputVariableDeclared(rt, *kind, name);
  // In error mode -1 the statement goes on after its error: the line is read and echoed
  // as always, and is kept nowhere.
  if (!declared) FatalError(rt, kMsgNotDeclared, name.view());
  char buffer[kLineCapacity];
  int n = ConsoleReadLine(rt, buffer, kLineCapacity);
  // The line is what came before its ending: 13 and 10, or Ctrl+Z after a wait.
  int length = 0;
  while (length < n && buffer[length] != 13 && buffer[length] != 26) ++length;
  if (declared) StoreInputLine(rt, *kind, name, KString(std::string_view(buffer, static_cast<size_t>(length))));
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
