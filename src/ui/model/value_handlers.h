// Registration and result helpers of the window side's functions and system variables.
#pragma once
#include "core/runtime.h"
#include "lang/function_results.h"

namespace kv {

// Where the window side's tables go: the evaluator's function and system-variable tables.
struct ValueTables {
  FunctionTable& functions;
  SystemVariableTable& systemVariables;
};

// Every function and system variable of the window side: the console's, and the
// host's (HostRegisterValues).
void RegisterUiValues(ValueTables& tables);

}  // namespace kv
