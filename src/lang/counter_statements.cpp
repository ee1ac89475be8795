// INC, DEC, INCBY, DECBY: integer scalars (names ending in %) counted up or down with
// 32-bit wrap-around. Long integers and array elements do not qualify.
#include <cstring>

#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/names.h"

namespace kv {

namespace {

constexpr int kIntegerExpected = 103;
constexpr int kUndeclared = 215;

// The newest integer scalar of the name, or null after error 103 or 215.
int32_t* IntegerScalar(Runtime& rt, const KString& name) {
  if (name.empty() || name.view().back() != '%') {
    FatalError(rt, kIntegerExpected);
    return nullptr;
  }
  VariableName key;
  VariableCell cell;
  if (key.assign(name.view())) cell = FindScalar(rt.variables, key, VarKind::Integer);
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
  if (int32_t* value = IntegerScalar(rt, NameText(rt.interp.args.view()))) AddWrapping(value, 1, down);
}

// INCBY, DECBY: the name up to the first ",", then an expression to the end of the line,
// evaluated before the name is checked.
template <bool down>
void StepByStatement(Runtime& rt) {
  rt.interp.handled = true;
  KString& args = rt.interp.args;
  const void* comma = std::memchr(args.data(), ',', static_cast<size_t>(args.size()));
  const int at = comma ? static_cast<int>(static_cast<const char*>(comma) - args.data()) : args.size();
  const KString name = NameText(args.view().substr(0, static_cast<size_t>(at)));
  args.eraseFront(at + 1);
  Evaluate(rt, ' ', kAnyType);
  const int32_t step = rt.result.integer;
  if (int32_t* value = IntegerScalar(rt, name)) AddWrapping(value, step, down);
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
