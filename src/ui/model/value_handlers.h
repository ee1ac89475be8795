// Function and system-variable handlers of the window side, listed by code next to their
// code like the command tables; the evaluator's dispatch registers them.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/runtime.h"

namespace kv {

// A function reads its own arguments (the last one up to ")"); a system variable reads
// none. Both leave their value in the result registers.
using ValueHandler = void (*)(Runtime&);

struct ValueEntry {
  uint8_t code;
  ValueHandler handler;
};

struct ValueTable {
  const ValueEntry* entries;
  int count;
};

template <size_t N>
constexpr ValueTable TableOf(const ValueEntry (&entries)[N]) {
  return {entries, static_cast<int>(N)};
}

inline void ReturnInteger(Runtime& rt, int32_t value) {
  rt.result.integer = rt.result.integer2 = value;
  rt.result.real = value;
  rt.result.type = Type::Integer;
}

inline void ReturnText(Runtime& rt, std::string_view text) {
  rt.result.text.assign(text);
  rt.result.type = Type::String;
}

// Where the tables go: the evaluator's function and system-variable dispatch.
class ValueRegistry {
 public:
  virtual void addFunctions(ValueTable table) = 0;
  virtual void addSystemVariables(ValueTable table) = 0;

 protected:
  ~ValueRegistry() = default;
};

// Every function and system variable of the window side: the console's, and the
// host's (HostRegisterValues).
void RegisterUiValues(ValueRegistry& registry);

}  // namespace kv
