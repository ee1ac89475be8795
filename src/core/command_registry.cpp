// Every module's command table goes into the one 255-entry table here.
#include "core/commands.h"
#include "core/host.h"

namespace kv {

// These functions are declared here rather than in a header, so each signature must match its
// definition in the module; a mismatch shows only when linking.
void RegisterLoopCommands(CommandTable& table);
void RegisterErrorCommands(CommandTable& table);
void RegisterBlockCommands(CommandTable& table);
void RegisterCallCommands(CommandTable& table);
void RegisterExpressionCommands(CommandTable& table);
void RegisterDeclareCommands(CommandTable& table);
void RegisterDimCommands(CommandTable& table);
void RegisterNumberTextCommands(CommandTable& table);
void RegisterCryptCommands(CommandTable& table);
void RegisterRandomCommands(CommandTable& table);
void RegisterLetCommands(CommandTable& table);
void RegisterCounterCommands(CommandTable& table);
void RegisterClearCommands(CommandTable& table);
void RegisterPortOutputCommands(CommandTable& table);
void RegisterCopyCommands(CommandTable& table);
void RegisterPrintCommands(CommandTable& table);
void RegisterInputCommands(CommandTable& table);
void RegisterConsoleCommands(CommandTable& table);
void RegisterTextBoxCommands(CommandTable& table);
void RegisterAreaCommands(CommandTable& table);
void RegisterSlotCommands(CommandTable& table);
void RegisterTransferCommands(CommandTable& table);
void RegisterDirectoryCommands(CommandTable& table);
void RegisterListingCommands(CommandTable& table);
void RegisterListCommands(CommandTable& table);
void RegisterIndexCommands(CommandTable& table);
void RegisterCreateTableCommands(CommandTable& table);
void RegisterOdbcCommands(CommandTable& table);
void RegisterProfileCommands(CommandTable& table);
void RegisterColourCommands(CommandTable& table);
void RegisterProgramStartCommands(CommandTable& table);
void RegisterSystemCommands(CommandTable& table);
void RegisterDllCommands(CommandTable& table);
void RegisterSoundCommands(CommandTable& table);
void RegisterMidiNotesCommands(CommandTable& table);
void RegisterMusicCommands(CommandTable& table);

// A new module needs both a declaration above and a call here. Without the call its codes stay
// null in the table, and the console host then gives such command tokens the handler that reports
// 237.
void RegisterAllCommands(CommandTable& table) {
  // add() overwrites without a check, so if two modules list the same code, the later call wins.
  // The order of the calls matters only in that case.
  RegisterLoopCommands(table);
  RegisterErrorCommands(table);
  RegisterBlockCommands(table);
  RegisterCallCommands(table);
  RegisterExpressionCommands(table);
  RegisterDeclareCommands(table);
  RegisterDimCommands(table);
  RegisterNumberTextCommands(table);
  RegisterCryptCommands(table);
  RegisterRandomCommands(table);
  RegisterLetCommands(table);
  RegisterCounterCommands(table);
  RegisterClearCommands(table);
  RegisterPortOutputCommands(table);
  RegisterCopyCommands(table);
  RegisterPrintCommands(table);
  RegisterInputCommands(table);
  RegisterConsoleCommands(table);
  RegisterTextBoxCommands(table);
  RegisterAreaCommands(table);
  RegisterSlotCommands(table);
  RegisterTransferCommands(table);
  RegisterDirectoryCommands(table);
  RegisterListingCommands(table);
  RegisterListCommands(table);
  RegisterIndexCommands(table);
  RegisterCreateTableCommands(table);
  RegisterOdbcCommands(table);
  RegisterProfileCommands(table);
  RegisterColourCommands(table);
  RegisterProgramStartCommands(table);
  RegisterSystemCommands(table);
  RegisterDllCommands(table);
  RegisterSoundCommands(table);
  RegisterMidiNotesCommands(table);
  // A module may list any code but 255: add() would store it, yet the lookup gives null for 255.
  RegisterMusicCommands(table);
  // The host comes last because it may look at what the modules left free: the console host tests
  // table[code] and fills only empty slots with its own handler. Its DDE entries are added without
  // that test and would replace a module's. Its declaration comes from core/host.h.
  HostRegisterCommands(table);
}

}  // namespace kv
