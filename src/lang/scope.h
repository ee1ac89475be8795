// Scope of scalar variables: the four scalar counts saved at a call and restored on return.
#pragma once
#include <cstdint>

namespace kv {

struct Runtime;

struct VariableCounts {
  int32_t integers = 0, longs = 0, strings = 0, floats = 0;
};

VariableCounts CurrentVariableCounts(const Runtime& rt);
// Discards the scalar entries declared after `counts` was taken; arrays and areas stay.
void RestoreVariableCounts(Runtime& rt, const VariableCounts& counts);

}  // namespace kv
