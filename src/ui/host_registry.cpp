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

void HostRegisterCommands(CommandTable& table) {
  RegisterWindowCommands(table);
  RegisterTextCommands(table);
  RegisterPrintJobCommands(table);
}

void HostRegisterValues(ValueTables& tables) {
  RegisterWindowValues(tables);
  RegisterTextValues(tables);
}

}  // namespace kv
