// The statements, functions and system variables that exist only with windows.
#include "core/commands.h"
#include "core/host.h"
#include "ui/model/value_handlers.h"

namespace kv {

// These functions are declared here instead of in headers, so each declaration must match its
// definition by hand; a different name or parameter type shows up only when linking. The parameter
// type, not the name, tells which of the two lists below a function belongs to:
// RegisterMessageBoxes and RegisterFileDialogs take ValueTables.
void RegisterWindowCommands(CommandTable& table);
void RegisterTextCommands(CommandTable& table);
void RegisterPrintJobCommands(CommandTable& table);
void RegisterWindowValues(ValueTables& tables);
void RegisterTextValues(ValueTables& tables);
void RegisterControlCreation(ValueTables& tables);
void RegisterControlMessageCommands(CommandTable& table);
void RegisterControlMessages(ValueTables& tables);
void RegisterControlListCommands(CommandTable& table);
void RegisterControlLists(ValueTables& tables);
void RegisterWaitCommands(CommandTable& table);
void RegisterWaitValues(ValueTables& tables);
void RegisterMessageCommands(CommandTable& table);
void RegisterMessageValues(ValueTables& tables);
void RegisterFocusValues(ValueTables& tables);
void RegisterMenuCommands(CommandTable& table);
void RegisterClipboardCommands(CommandTable& table);
void RegisterClipboardValues(ValueTables& tables);
void RegisterInputDialogs(ValueTables& tables);
void RegisterMessageBoxCommands(CommandTable& table);
void RegisterMessageBoxes(ValueTables& tables);
void RegisterFileDialogs(ValueTables& tables);
void RegisterDrawingCommands(CommandTable& table);
void RegisterDrawingValues(ValueTables& tables);
void RegisterBitmapCommands(CommandTable& table);
void RegisterDdeCommands(CommandTable& table);
void RegisterDdeValues(ValueTables& tables);
void RegisterSendKeyValues(ValueTables& tables);
void RegisterIconCommands(CommandTable& table);
void RegisterIconValues(ValueTables& tables);

// Each call adds one module's statements to the table; RegisterDrawingCommands, for instance, adds
// its array of opcode and handler pairs. A new module needs both a declaration above and a call
// here, because a declaration alone registers nothing and still compiles.
void HostRegisterCommands(CommandTable& table) {
  RegisterWindowCommands(table);
  RegisterTextCommands(table);
  RegisterControlMessageCommands(table);
  RegisterControlListCommands(table);
  RegisterWaitCommands(table);
  RegisterMessageCommands(table);
  RegisterPrintJobCommands(table);
  RegisterMenuCommands(table);
  RegisterClipboardCommands(table);
  RegisterMessageBoxCommands(table);
  RegisterDrawingCommands(table);
  RegisterBitmapCommands(table);
  RegisterDdeCommands(table);
  RegisterIconCommands(table);
}

// The counterpart for values. A module with statements and functions has to be called in both
// lists, as drawing is, while focus and the file dialogs register functions only and appear just
// here.
void HostRegisterValues(ValueTables& tables) {
  RegisterWindowValues(tables);
  RegisterTextValues(tables);
  RegisterControlCreation(tables);
  RegisterControlMessages(tables);
  RegisterControlLists(tables);
  RegisterWaitValues(tables);
  RegisterMessageValues(tables);
  RegisterFocusValues(tables);
  RegisterClipboardValues(tables);
  RegisterInputDialogs(tables);
  RegisterMessageBoxes(tables);
  RegisterFileDialogs(tables);
  RegisterDrawingValues(tables);
  RegisterDdeValues(tables);
  RegisterSendKeyValues(tables);
  RegisterIconValues(tables);
}

}  // namespace kv
