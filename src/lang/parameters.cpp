#include "lang/parameters.h"

#include "core/runtime.h"
#include "lang/evaluator.h"

namespace kv {

// Not inlined into the calls of user-defined functions, so that the keeper does not sit
// on the stack while a function body runs, which may call the function again.
[[gnu::noinline]] void EvaluateArgumentIntoSlot(Runtime& rt, char delimiter, int k) {
  {
    SlotKeeper keeper(rt.parameters);
    Evaluate(rt, delimiter, kAnyType);
    keeper.restore();
  }
  StoreResult(rt.result, rt.parameters, k);
}

}  // namespace kv
