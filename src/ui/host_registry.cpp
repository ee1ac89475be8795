// The statements, functions and system variables that exist only with windows.
#include "core/commands.h"
#include "core/host.h"
#include "ui/model/value_handlers.h"

namespace kv {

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
}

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
}

}  // namespace kv
