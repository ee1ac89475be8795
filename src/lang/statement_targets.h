// The target that LET, INC, DEC, INCBY and DECBY cut off their argument text, kept per
// text like the evaluator's translations: the name and where the value text lies.
#pragma once
#include <string_view>

#include "lang/translation_cache.h"
#include "lang/variables.h"

namespace kv {

struct Runtime;

enum class TargetSplit : char {
  Assignment = '=',  // LET: the name before the first "=", the value after it, trimmed
  Counter = ',',     // INCBY, DECBY: the name before the first ",", the rest as it is
  Whole = '\0',      // INC, DEC: the whole text is the name
};

// The kept target of a statement's text, cut now if it is new; null when the cache is full.
const TargetText* KeptTarget(Runtime& rt, std::string_view text, TargetSplit split);

// The target of the argument text (kept, or cut into `scratch` when the cache is full).
const TargetText& CutTarget(Runtime& rt, TargetSplit split, TargetText& scratch);

// The newest scalar of the target's name in the table of `kind`.
VariableCell FindTarget(Runtime& rt, const TargetText& target, VarKind kind);
// The same, for a target whose name is known to be short enough (`named`), its table's
// state given: without a call while the lookup remembered holds.
inline VariableCell FindNamedTarget(VariableStore& store, const TargetText& target, VarKind kind,
                                    const TableState& table) {
  if (void* address = RememberedAddress(target.memo, table)) return {kind, address};
  return FindScalar(store, target.key, kind, target.memo);
}

}  // namespace kv
