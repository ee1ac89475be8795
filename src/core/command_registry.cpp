// Every module's command table goes into the one 255-entry table here.
#include "core/commands.h"

namespace kv {

void RegisterLoopCommands(CommandTable& table);
void RegisterErrorCommands(CommandTable& table);
void RegisterCryptCommands(CommandTable& table);
void RegisterRandomCommands(CommandTable& table);

void RegisterAllCommands(CommandTable& table) {
  RegisterLoopCommands(table);
  RegisterErrorCommands(table);
  RegisterCryptCommands(table);
  RegisterRandomCommands(table);
}

}  // namespace kv
