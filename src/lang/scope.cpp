/*
 * Treats the four scalar tables as stacks: one function notes their counts, the other cuts each
 * back to its count, dropping newer entries.
 */
#include "lang/scope.h"

#include "core/runtime.h"

namespace kv {

VariableCounts CurrentVariableCounts(const Runtime& rt) {
  const VariableStore& v = rt.variables;
  return {v.integers.count(), v.longs.count(), v.strings.count(), v.floats.count()};
}

void RestoreVariableCounts(Runtime& rt, const VariableCounts& counts) {
  VariableStore& v = rt.variables;
  v.integers.truncate(counts.integers);
  v.longs.truncate(counts.longs);
  v.strings.truncate(counts.strings);
  v.floats.truncate(counts.floats);
}

}  // namespace kv
