// The system-variable table: code 0x81-0xD3 -> the handler that computes its value into
// the result registers. Each module registers the variables of its own state from
// system_variable_registry.cpp.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace kv {

struct Runtime;
using SystemVariableHandler = void (*)(Runtime&);

struct SystemVariableEntry {
  uint8_t code;
  SystemVariableHandler handler;
};

constexpr uint8_t kFirstSystemVariable = 0x81;
constexpr uint8_t kLastSystemVariable = 0xD3;

inline bool IsSystemVariableCode(uint8_t code) {
  return code >= kFirstSystemVariable && code <= kLastSystemVariable;
}

class SystemVariableTable {
 public:
  template <size_t N>
  void add(const SystemVariableEntry (&entries)[N]) {
    for (const SystemVariableEntry& e : entries)
      if (IsSystemVariableCode(e.code)) handlers_[e.code] = e.handler;
  }
  SystemVariableHandler operator[](uint8_t code) const { return handlers_[code]; }

 private:
  std::array<SystemVariableHandler, 256> handlers_{};
};

void RegisterAllSystemVariables(SystemVariableTable& table);

// Reads an operand that starts with a prefix character ($ % & !): a system variable when
// a code 0x81-0xD3 follows, otherwise the prefix's literal. Fatal error 100 when neither.
void ReadSystemVariable(Runtime& rt, const char* operand, int length);

}  // namespace kv
