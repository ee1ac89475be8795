/*
 * Fills the command, function and system-variable tables during construction, with the UI values
 * added last.
 */
#include "core/runtime.h"

#include "ui/model/value_handlers.h"

namespace kv {

Runtime::Runtime() {
  RegisterAllCommands(commands);
  RegisterAllFunctions(functions);
  RegisterAllSystemVariables(systemVariables);
  ValueTables ui{functions, systemVariables};
  RegisterUiValues(ui);
}

}  // namespace kv
