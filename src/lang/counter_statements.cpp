// INC, DEC, INCBY, DECBY: integer scalars (names ending in %) counted up or down with
// 32-bit wrap-around. Long integers and array elements do not qualify.
#include <cstring>

#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/names.h"
#include "lang/statement_targets.h"

namespace kv {

namespace {

constexpr int kIntegerExpected = 103;
constexpr int kUndeclared = 215;

// The newest integer scalar of the target's name, or null after error 103 or 215.
int32_t* IntegerScalar(Runtime& rt, const TargetText& target) {
  const KString& name = target.name;
  if (name.empty() || name.view().back() != '%') {
    FatalError(rt, kIntegerExpected);
    return nullptr;
  }
  VariableCell cell = FindTarget(rt, target, VarKind::Integer);
  if (!cell.found()) {
    FatalError(rt, kUndeclared, name.view());
    return nullptr;
  }
  return &cell.integer();
}

void AddWrapping(int32_t* value, int32_t step, bool down) {
  const uint32_t v = static_cast<uint32_t>(*value), s = static_cast<uint32_t>(step);
  *value = static_cast<int32_t>(down ? v - s : v + s);
}

// INC, DEC: the whole argument text is the name.
template <bool down>
void StepStatement(Runtime& rt) {
  rt.interp.handled = true;
  TargetText scratch;
  if (int32_t* value = IntegerScalar(rt, CutTarget(rt, TargetSplit::Whole, scratch))) AddWrapping(value, 1, down);
}

// INCBY, DECBY: the name up to the first ",", then an expression to the end of the line,
// evaluated before the name is checked.
template <bool down>
void StepByStatement(Runtime& rt) {
  rt.interp.handled = true;
  KString& args = rt.interp.args;
  TargetText scratch;
  const TargetText& target = CutTarget(rt, TargetSplit::Counter, scratch);
  args.assign(args.data() + target.valueStart, target.valueLength);
  Evaluate(rt, kWholeText, kAnyType);
  const int32_t step = rt.result.integer;
  if (int32_t* value = IntegerScalar(rt, target)) AddWrapping(value, step, down);
}

const CommandEntry kCounterCommands[] = {
    {static_cast<uint8_t>(Cmd::kINC), StepStatement<false>},
    {static_cast<uint8_t>(Cmd::kDEC), StepStatement<true>},
    {static_cast<uint8_t>(Cmd::kINCBY), StepByStatement<false>},
    {static_cast<uint8_t>(Cmd::kDECBY), StepByStatement<true>},
};

}  // namespace

void RegisterCounterCommands(CommandTable& table) { table.add(kCounterCommands); }

}  // namespace kv
