/*
 * Marks the four scalar tables and cuts them back, reached through the Runtime.
 */
#include "lang/scope.h"

#include "core/runtime.h"

namespace kv {

VariableCounts CurrentVariableCounts(const Runtime& rt) {
  const VariableStore& v = rt.variables;
  // The order must match the members of VariableCounts; swapped marks would still compile.
  return {v.integers.mark(), v.longs.mark(), v.strings.mark(), v.floats.mark()};
}

void RestoreVariableCounts(Runtime& rt, const VariableCounts& counts) {
  VariableStore& v = rt.variables;
  v.integers.truncate(counts.integers);
  v.longs.truncate(counts.longs);
  v.strings.truncate(counts.strings);
  v.floats.truncate(counts.floats);
}

}  // namespace kv
