// Reading a system variable: a prefix character and a code byte 0x81-0xD3. The prefix
// gives the type tag; the prefixes % & and ! also give the string result as the number's text.
#include "lang/system_variables.h"

#include "core/errors.h"
#include "core/runtime.h"
#include "lang/literals.h"
#include "lang/number_text.h"

namespace kv {

namespace {

constexpr int kUnknownSystemVariable = 100;

Type PrefixType(char prefix) {
  switch (prefix) {
    case '$': return Type::String;
    case '%': return Type::Integer;
    case '&': return Type::Long;
    default: return Type::Float;
  }
}

}  // namespace

void ReadSystemVariable(Runtime& rt, const char* operand, int length) {
  Results& r = rt.result;
  const char prefix = operand[0];
  r.type = PrefixType(prefix);
  r.integer = r.integer2 = 0;
  r.real = 0;
  const uint8_t code = length >= 2 ? static_cast<uint8_t>(operand[1]) : 0;
  bool found = false, literal = false;
  if (IsSystemVariableCode(code)) {
    // A code whose state does not exist in this build reads as 0.
    if (SystemVariableHandler handler = rt.systemVariables[code]) handler(rt);
    found = true;
  } else {
    int32_t value = 0;
    found = literal = ReadPrefixLiteral(std::string_view(operand, static_cast<size_t>(length)), &value);
    if (literal) {
      r.integer = r.integer2 = value;
      r.type = Type::Long;
    }
  }
  // The numeric results agree: a value set in one integer copy is in both, and as float.
  if (r.integer == 0) r.integer = r.integer2;
  if (r.integer2 == 0) r.integer2 = r.integer;
  if (r.real == 0) r.real = r.integer;
  if (!found) {
    FatalError(rt, kUnknownSystemVariable, std::string_view(operand, static_cast<size_t>(length)));
    return;
  }
  // Number text for % & ! and for the literals. A variable that always gives a text
  // (type tag 1 whatever the prefix, like $DRIVE) keeps its text.
  if (literal || ((prefix == '%' || prefix == '&') && r.type != Type::String)) {
    r.setIntegerText(rt.format, r.integer);
  } else if (prefix == '!' && r.type != Type::String) {
    r.setFloatText(rt.format, r.real);
  }
}

}  // namespace kv
