// INC, DEC, INCBY, DECBY: integer scalars (names ending in %) counted up or down with
// 32-bit wrap-around. Long integers and array elements do not qualify.
#include <cstring>

#include "core/commands.h"
#include "core/compiled_lines.h"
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

// Compiled: the integer scalar's cell, and for INCBY and DECBY the step's numeric form.
bool RunCompiledStep(Runtime& rt, const CompiledStatement& form) {
  const VariableCell cell = FindNamedTarget(rt.variables, *form.target, VarKind::Integer, *form.targetTable);
  if (!cell.found()) return false;
  rt.interp.handled = true;
  AddWrapping(&cell.integer(), 1, form.negated);
  return true;
}

bool RunCompiledStepBy(Runtime& rt, const CompiledStatement& form) {
  const VariableCell cell = FindNamedTarget(rt.variables, *form.target, VarKind::Integer, *form.targetTable);
  if (!cell.found() || !form.value.evaluateInline(rt)) return false;
  rt.interp.handled = true;
  AddWrapping(&cell.integer(), rt.result.integer, form.negated);
  return true;
}

bool CompileCounter(Runtime& rt, const StatementText& text, CompiledStatement& out) {
  const bool by = text.token == static_cast<uint8_t>(Cmd::kINCBY) || text.token == static_cast<uint8_t>(Cmd::kDECBY);
  out.negated = text.token == static_cast<uint8_t>(Cmd::kDEC) || text.token == static_cast<uint8_t>(Cmd::kDECBY);
  const TargetText* t = KeptTarget(rt, text.args, by ? TargetSplit::Counter : TargetSplit::Whole);
  if (t == nullptr || !t->named || t->name.empty() || t->name.view().back() != '%') return false;
  out.target = t;
  out.targetTable = ScalarTableState(rt.variables, VarKind::Integer);
  out.run = by ? RunCompiledStepBy : RunCompiledStep;
  return !by || out.value.compile(rt, text.args.substr(t->valueStart, t->valueLength), kWholeText, kAnyType,
                                  text.operators);
}

const CommandEntry kCounterCommands[] = {
    {static_cast<uint8_t>(Cmd::kINC), StepStatement<false>, CompileCounter},
    {static_cast<uint8_t>(Cmd::kDEC), StepStatement<true>, CompileCounter},
    {static_cast<uint8_t>(Cmd::kINCBY), StepByStatement<false>, CompileCounter},
    {static_cast<uint8_t>(Cmd::kDECBY), StepByStatement<true>, CompileCounter},
};

}  // namespace

void RegisterCounterCommands(CommandTable& table) { table.add(kCounterCommands); }

}  // namespace kv
