// Scope through saved counts: a call saves the counts of the four scalar tables and its
// return restores them, which discards the scalars declared meanwhile. Arrays and area
// variables are not covered: they stay until the program ends.
#pragma once
#include <cstdint>

namespace kv {

struct Runtime;

struct VariableCounts {
  int32_t integers, longs, strings, floats;
};

VariableCounts CurrentVariableCounts(const Runtime& rt);
// Discards the integer, long, string and float scalars declared after `counts` was taken.
void RestoreVariableCounts(Runtime& rt, const VariableCounts& counts);

}  // namespace kv
