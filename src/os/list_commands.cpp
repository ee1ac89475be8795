// The commands that clear the list buffer, append to it and replace its entries;
// %LISTLAST, the number of its last entry, and @LISTENTRY$, an entry. Texts are read in
// mode 0: a number becomes its text form.
#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/functions.h"
#include "lang/system_variables.h"

namespace kv {

namespace {

constexpr int kNotThatMany = 206;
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

// Entry `index`; a negative index gives an empty text, one beyond the last entry error 206.
void ListEntryFunction(Runtime& rt) {
  const int32_t index = ReadInt(rt, ')');
  Results& r = rt.result;
  r.type = Type::String;
  r.textForWrite().clear();
  if (index > rt.list.last()) {
    FatalError(rt, kNotThatMany);
    return;
  }
  if (index >= 0) r.setText(rt.list.at(index));
}


const CommandEntry kListCommands[] = {
    {Code(Cmd::kCLEARLIST), ClearListStatement},
    {Code(Cmd::kADDSTRING), AddStringStatement},
    {Code(Cmd::kSETLISTITEM), SetListItemStatement},
};

const FunctionEntry kListFunctions[] = {
    {static_cast<uint8_t>(Fn::kLISTENTRY_S), ListEntryFunction},
};

const SystemVariableEntry kListSystemVariables[] = {
    {static_cast<uint8_t>(Sys::kLISTLAST), ListLastVariable},
};

}  // namespace

void RegisterListCommands(CommandTable& table) { table.add(kListCommands); }
void RegisterListFunctions(FunctionTable& table) { table.add(kListFunctions); }
void RegisterListSystemVariables(SystemVariableTable& table) { table.add(kListSystemVariables); }

}  // namespace kv
