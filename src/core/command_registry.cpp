// Every module's command table goes into the one 255-entry table here.
#include "core/commands.h"
#include "core/host.h"

namespace kv {

void RegisterLoopCommands(CommandTable& table);
void RegisterErrorCommands(CommandTable& table);
void RegisterPrintCommands(CommandTable& table);
void RegisterInputCommands(CommandTable& table);
void RegisterConsoleCommands(CommandTable& table);
void RegisterTextBoxCommands(CommandTable& table);

void RegisterAllCommands(CommandTable& table) {
  RegisterLoopCommands(table);
  RegisterErrorCommands(table);
  RegisterPrintCommands(table);
  RegisterInputCommands(table);
  RegisterConsoleCommands(table);
  RegisterTextBoxCommands(table);
  HostRegisterCommands(table);
}

}  // namespace kv
