// The commands that clear the list buffer, append to it and replace its entries, and
// %LISTLAST, the number of its last entry. Texts are read in mode 0: a number becomes
// its text form.
#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/system_variables.h"

namespace kv {

namespace {

constexpr int kTooManyEntries = 232;
constexpr int kNoSuchEntry = 233;

void ClearListStatement(Runtime& rt) {
  rt.interp.handled = true;
  rt.list.clear();
}

void AddStringStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (!rt.list.append(ReadText(rt, ' ', kAnyType).view())) FatalError(rt, kTooManyEntries);
}

void SetListItemStatement(Runtime& rt) {
  rt.interp.handled = true;
  const int32_t index = ReadInt(rt, ',');
  if (!rt.list.replace(index, ReadText(rt, ' ', kAnyType).view())) FatalError(rt, kNoSuchEntry);
}

void ListLastVariable(Runtime& rt) { rt.result.integer = rt.result.integer2 = rt.list.last(); }

constexpr uint8_t Code(Cmd c) { return static_cast<uint8_t>(c); }

const CommandEntry kListCommands[] = {
    {Code(Cmd::kCLEARLIST), ClearListStatement},
    {Code(Cmd::kADDSTRING), AddStringStatement},
    {Code(Cmd::kSETLISTITEM), SetListItemStatement},
};

const SystemVariableEntry kListSystemVariables[] = {
    {static_cast<uint8_t>(Sys::kLISTLAST), ListLastVariable},
};

}  // namespace

void RegisterListCommands(CommandTable& table) { table.add(kListCommands); }
void RegisterListSystemVariables(SystemVariableTable& table) { table.add(kListSystemVariables); }

}  // namespace kv
