// Every module's command table goes into the one 255-entry table here.
#include "core/commands.h"

namespace kv {

void RegisterLoopCommands(CommandTable& table);
void RegisterErrorCommands(CommandTable& table);
void RegisterBlockCommands(CommandTable& table);
void RegisterCallCommands(CommandTable& table);

void RegisterAllCommands(CommandTable& table) {
  RegisterLoopCommands(table);
  RegisterErrorCommands(table);
  RegisterBlockCommands(table);
  RegisterCallCommands(table);
}

}  // namespace kv
