#include "core/runtime.h"

namespace kv {

Runtime::Runtime() {
  RegisterAllCommands(commands);
  RegisterAllFunctions(functions);
  RegisterAllSystemVariables(systemVariables);
}

}  // namespace kv
