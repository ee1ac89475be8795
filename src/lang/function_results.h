// What every built-in function handler shares: reading its arguments through the
// evaluator (mode 0 unless the function asks for a string) and leaving its value in the
// result registers. A handler reads each argument but the last with ",", the last with ")".
#pragma once
#include <cstdint>
#include <string_view>

#include "core/kstring.h"
#include "lang/arithmetic.h"
#include "lang/evaluator.h"
#include "lang/numeric_result.h"
#include "lang/results.h"
#include "lang/strings.h"

namespace kv {

struct Runtime;

// One argument of any type: its integer and float results.
Operand OperandArgument(Runtime& rt, char delimiter);
int32_t IntegerArgument(Runtime& rt, char delimiter);
double FloatArgument(Runtime& rt, char delimiter);
// A copy of the string result: the next evaluation overwrites the register.
KString TextArgument(Runtime& rt, char delimiter, int mode = kAnyType);

// The value into the registers, with its number text (by type tag) as the string result.
void ReturnNumber(Runtime& rt, const NumericResult& value);
void ReturnInteger(Runtime& rt, int32_t value, Type type = Type::Integer);
// A string result, type tag 1; the numeric results stay as they are.
void ReturnText(Runtime& rt, std::string_view text);

// A family function's result that may carry a message: the message is raised as a fatal
// error first; when the error mode lets the run go on, the value is 0 or the empty text.
void ReturnChecked(Runtime& rt, const NumericResult& value);
void ReturnChecked(Runtime& rt, const TextResult& value);

}  // namespace kv
