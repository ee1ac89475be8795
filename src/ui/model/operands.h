// Reading a number operand in mode 0: any value is accepted and its integer result used;
// telling whether an optional operand follows.
#pragma once
#include <cstdint>

#include "core/runtime.h"
#include "lang/evaluator.h"

namespace kv {

inline int32_t ReadNumber(Runtime& rt, char delimiter) {
  Evaluate(rt, delimiter, kAnyType);
  return rt.result.integer;
}

// Whether the text holds more than blanks: an optional operand is there.
inline bool HasArgument(const KString& args) {
  for (int i = 0; i < args.size(); ++i)
    if (args.byte(i) >= 0x21) return true;
  return false;
}

}  // namespace kv
