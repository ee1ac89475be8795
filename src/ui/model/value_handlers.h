// Registration and result helpers of the window side's functions and system variables.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/runtime.h"

namespace kv {

inline void ReturnInteger(Runtime& rt, int32_t value) {
  rt.result.integer = rt.result.integer2 = value;
  rt.result.real = value;
  rt.result.type = Type::Integer;
}

inline void ReturnText(Runtime& rt, std::string_view text) {
  rt.result.text.assign(text);
  rt.result.type = Type::String;
}

// Where the window side's tables go: the evaluator's function and system-variable tables.
struct ValueTables {
  FunctionTable& functions;
  SystemVariableTable& systemVariables;
};

// Every function and system variable of the window side: the console's, and the
// host's (HostRegisterValues).
void RegisterUiValues(ValueTables& tables);

}  // namespace kv
