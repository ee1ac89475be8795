// Scope through saved counts: a call saves the counts of the four scalar tables and its
// return restores them, which discards the scalars declared meanwhile. Arrays and area
// variables are not covered: they stay until the program ends.
//
// Calls end innermost first, so no table ever has fewer entries than a call still open
// saved: a return finds the entries up to its counts as they were at the call, and the
// tables take back their generations of that moment (lang/variables.h).
#pragma once
#include <cstdint>

#include "lang/variables.h"

namespace kv {

struct VariableCounts {
  TableMark integers, longs, strings, floats;
};

inline VariableCounts CurrentVariableCounts(const VariableStore& v) {
  return {v.integers.mark(), v.longs.mark(), v.strings.mark(), v.floats.mark()};
}

// A call begins: the counts its end restores.
inline VariableCounts StartScope(VariableStore& v) {
  ++v.openCalls;
  return CurrentVariableCounts(v);
}

// Discards the integer, long, string and float scalars declared after `counts` was taken.
inline void RestoreVariableCounts(VariableStore& v, const VariableCounts& counts) {
  v.integers.truncate(counts.integers);
  v.longs.truncate(counts.longs);
  v.strings.truncate(counts.strings);
  v.floats.truncate(counts.floats);
}

// The call that took `counts` ends.
inline void EndScope(VariableStore& v, const VariableCounts& counts) {
  --v.openCalls;
  RestoreVariableCounts(v, counts);
}

}  // namespace kv
