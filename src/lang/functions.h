// The function table: function code -> built-in handler. Each module keeps a
// `const FunctionEntry kXFunctions[]` next to its handlers and registers it from
// function_registry.cpp. A code without a handler is a user-defined function call.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace kv {

struct Runtime;
using FunctionHandler = void (*)(Runtime&);
// Called for a user function whose body starts with "!" or "*" (a DLL function), after
// its arguments are in slots 1 to `parameterCount`; the argument text holds the body.
using ExternalCallHandler = void (*)(Runtime&, int parameterCount);

struct NumericResult;
// A function of one float argument (read in mode 0) with no effect beyond its result
// (lang/numeric_result.h), which its handler returns: computed directly where the
// evaluator works on numbers (lang/numeric_form.h).
using FloatOperation = NumericResult (*)(double);
// The same function as an operand reads it: the value its result leaves in the float
// register; where it raises an error, no finite number.
using FloatValue = double (*)(double);

// The string functions whose result the argument forms compute themselves, from texts
// and numbers read in mode 0, with no effect beyond their result (lang/numeric_form.h).
enum class TextFunction : uint8_t {
  None, Mid, Left, Right, Upper, Lower, Character, Str, Length, Find, Code, Value, Trim, Space, Repeat, Join
};

struct FunctionEntry {
  uint8_t code;
  FunctionHandler handler;
  FloatOperation floatOperation = nullptr;
  TextFunction text = TextFunction::None;
  FloatValue floatValue = nullptr;  // with floatOperation
};

// The parameter-access codes: "@$", "@%", "@&" and "@!" followed by a slot number.
inline bool IsParameterAccess(uint8_t code) { return code == '$' || code == '%' || code == '&' || code == '!'; }

class FunctionTable {
 public:
  static constexpr uint8_t kFirstCode = 0x2D;
  static constexpr uint8_t kLastCode = 0xFE;

  template <size_t N>
  void add(const FunctionEntry (&entries)[N]) {
    for (const FunctionEntry& e : entries) {
      if (e.code < kFirstCode || e.code > kLastCode) continue;
      handlers_[e.code] = e.handler;
      floatOperations_[e.code] = e.floatOperation;
      floatValues_[e.code] = e.floatValue;
      textFunctions_[e.code] = e.text;
    }
  }
  FunctionHandler operator[](uint8_t code) const { return handlers_[code]; }
  FloatOperation floatOperation(uint8_t code) const { return floatOperations_[code]; }
  FloatValue floatValue(uint8_t code) const { return floatValues_[code]; }
  TextFunction textFunction(uint8_t code) const { return textFunctions_[code]; }
  // A call of a built-in function has no line-index bytes after its code.
  bool isBuiltIn(uint8_t code) const { return handlers_[code] != nullptr || IsParameterAccess(code); }

  ExternalCallHandler external = nullptr;

 private:
  std::array<FunctionHandler, 256> handlers_{};
  std::array<FloatOperation, 256> floatOperations_{};
  std::array<FloatValue, 256> floatValues_{};
  std::array<TextFunction, 256> textFunctions_{};
};

// Fills the table with the handlers of every module.
void RegisterAllFunctions(FunctionTable& table);

}  // namespace kv
