// What a numeric function leaves in the result registers: integer, float, type tag, and
// the message to raise instead (0 for none). Handlers copy it into the registers.
#pragma once
#include <cstdint>

#include "lang/results.h"

namespace kv {

struct NumericResult {
  int32_t integer = 0;
  double real = 0;
  Type type = Type::Float;
  int error = 0;
};

// A result whose integer is its float value truncated toward zero into 32 bits (0 when
// the magnitude exceeds 2147483647, and for NaN).
NumericResult FloatResult(double real, Type type = Type::Float);
// A result whose float value equals its integer.
NumericResult IntegerResult(int32_t integer, Type type);
// A result that raises message `error`.
NumericResult ErrorResult(int error);

}  // namespace kv
