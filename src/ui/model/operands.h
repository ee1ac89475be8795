// Reading a number operand in mode 0: any value is accepted and its integer result used.
#pragma once
#include <cstdint>

#include "core/runtime.h"
#include "lang/evaluator.h"

namespace kv {

inline int32_t ReadNumber(Runtime& rt, char delimiter) {
  Evaluate(rt, delimiter, kAnyType);
  return rt.result.integer;
}

}  // namespace kv
