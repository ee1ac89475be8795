// Statements that evaluate an expression for its effect: the expression statement
// (the whole line) and EVALONLY (up to ",").
#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"

namespace kv {

namespace {

void ExpressionStatement(Runtime& rt) {
  Evaluate(rt, kWholeText, kAnyType);
  rt.interp.handled = true;
}

void EvalOnlyStatement(Runtime& rt) {
  Evaluate(rt, ',', kAnyType);
  rt.interp.handled = true;
}

const CommandEntry kExpressionCommands[] = {
    {static_cast<uint8_t>(Cmd::kEXPRESSION), ExpressionStatement},
    {static_cast<uint8_t>(Cmd::kEVALONLY), EvalOnlyStatement},
};

}  // namespace

void RegisterExpressionCommands(CommandTable& table) { table.add(kExpressionCommands); }

}  // namespace kv
