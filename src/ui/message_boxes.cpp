// The message boxes a program shows (@MESSAGEBOX, MESSAGEBOX), Windows Help, and the
// system variables that read how the last standard dialog ended.
#include "core/commands.h"
#include "core/host.h"
#include "core/tokens.h"
#include "lang/function_results.h"
#include "ui/dialog_boxes.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

// A box that cannot be shown answers 0 and counts as cancelled.
int ShowMessageBox(Runtime& rt, const KString& text, const KString& caption, int32_t type) {
  int answer = MessageBoxA(MainWindow(rt), text.c_str(), caption.c_str(), static_cast<UINT>(type));
  rt.dialogs.dialogResult = answer ? answer : kDialogCancelled;
  return answer;
}

void MessageBoxFunction(Runtime& rt) {
  KString text = TextArgument(rt, ',', kString);
  KString caption = TextArgument(rt, ',', kString);
  int32_t type = IntegerArgument(rt, ')');
  int answer = ShowMessageBox(rt, text, caption, type);
  HostRepaintMainWindow(rt);
  ReturnInteger(rt, answer);
}

// The statement repaints the main window afterwards, unless STARTPAINT points the output
// elsewhere.
void MessageBoxStatement(Runtime& rt) {
  rt.interp.handled = true;
  KString text = TextArgument(rt, ',', kString);
  KString caption = TextArgument(rt, ',', kString);
  int32_t type = ReadInt(rt, ' ');
  ShowMessageBox(rt, text, caption, type);
  if (rt.drawing.paintTarget == 0) HostRepaintMainWindow(rt);
}

// WINHELP file , topic: "?" help on help, "*" the index, any other topic the keyword
// search. The viewer is a program of its own; the call returns once it has the request.
void WinHelpStatement(Runtime& rt) {
  rt.interp.handled = true;
  KString file = TextArgument(rt, ',', kRawString);
  KString topic = TextArgument(rt, ' ', kString);
  UINT command = HELP_PARTIALKEY;
  ULONG_PTR data = reinterpret_cast<ULONG_PTR>(topic.c_str());
  if (topic.view() == "?") {
    command = HELP_HELPONHELP;
    data = 0;
  } else if (topic.view() == "*") {
    command = HELP_INDEX;
    data = 0;
  }
  WinHelpA(MainWindow(rt), file.c_str(), command, data);
}

void DialogResultVariable(Runtime& rt) { ReturnInteger(rt, rt.dialogs.dialogResult); }
void InputTextVariable(Runtime& rt) { ReturnText(rt, rt.dialogs.lastInputText.view()); }
void ListTextVariable(Runtime& rt) { ReturnText(rt, rt.dialogs.lastListText.view()); }
void ListIndexVariable(Runtime& rt) { ReturnInteger(rt, rt.dialogs.lastListIndex); }

const FunctionEntry kMessageBoxFunctions[] = {
    {static_cast<uint8_t>(Fn::kMESSAGEBOX), MessageBoxFunction},
};

const CommandEntry kMessageBoxCommands[] = {
    {static_cast<uint8_t>(Cmd::kMESSAGEBOX), MessageBoxStatement},
    {static_cast<uint8_t>(Cmd::kWINHELP), WinHelpStatement},
};

const SystemVariableEntry kDialogSystemVariables[] = {
    {static_cast<uint8_t>(Sys::kDLGRESULT), DialogResultVariable},
    {static_cast<uint8_t>(Sys::kDLGTEXT), InputTextVariable},
    {static_cast<uint8_t>(Sys::kFILEDLGTEXT), ListTextVariable},
    {static_cast<uint8_t>(Sys::kLISTINDEX), ListIndexVariable},
};

}  // namespace

void RegisterMessageBoxCommands(CommandTable& table) { table.add(kMessageBoxCommands); }

void RegisterMessageBoxes(ValueTables& tables) {
  tables.functions.add(kMessageBoxFunctions);
  tables.systemVariables.add(kDialogSystemVariables);
}

}  // namespace kv
