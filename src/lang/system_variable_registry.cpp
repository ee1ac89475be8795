// Every module's system variables go into the one table here.
#include "lang/system_variables.h"

namespace kv {

// These have no header of their own here, so a definition whose name, namespace or parameter
// differs shows up only when linking.
void RegisterRuntimeSystemVariables(SystemVariableTable& table);
void RegisterFileSystemVariables(SystemVariableTable& table);
void RegisterListSystemVariables(SystemVariableTable& table);
void RegisterTableSystemVariables(SystemVariableTable& table);
void RegisterOdbcSystemVariables(SystemVariableTable& table);
void RegisterHostSystemVariables(SystemVariableTable& table);
void RegisterSoundSystemVariables(SystemVariableTable& table);

// The order matters if two modules register the same code: add() overwrites the handler, so the
// later call wins.
void RegisterAllSystemVariables(SystemVariableTable& table) {
  RegisterRuntimeSystemVariables(table);
  RegisterFileSystemVariables(table);
  RegisterListSystemVariables(table);
  RegisterTableSystemVariables(table);
  RegisterOdbcSystemVariables(table);
  RegisterHostSystemVariables(table);
  RegisterSoundSystemVariables(table);
}

}  // namespace kv
