// IF, IFNOT, ELSEIF, ELSE, ENDIF, WHILE, WHILENOT, ENDWHILE, CONTINUE, BREAK.
#include "core/commands.h"
#include "core/errors.h"
#include "core/flow_scan.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"

namespace kv {

namespace {

enum FlowMessage {
  kMsgNoEndifOrElse = 106,
  kMsgNoEndif = 107,
  kMsgWhileTooDeep = 108,
  kMsgNoEndwhile = 109,
  kMsgNoWhile = 110,
};

bool Condition(Runtime& rt) {
  Evaluate(rt, kWholeText, kAnyType);
  return rt.result.integer != 0;
}

void Handled(Runtime& rt) { rt.interp.handled = true; }

void IfStatement(Runtime& rt) {
  Handled(rt);
  if (!Condition(rt)) ScanForward(rt, ScanKind::IfFalse, kMsgNoEndifOrElse);
}

void IfNotStatement(Runtime& rt) {
  Handled(rt);
  if (Condition(rt)) ScanForward(rt, ScanKind::IfFalse, kMsgNoEndif);
}

// ELSE or ELSEIF in normal flow: the branch before it has just finished.
void ElseStatement(Runtime& rt) {
  Handled(rt);
  ScanForward(rt, ScanKind::ToEndif, kMsgNoEndif);
}

void LoopHead(Runtime& rt, bool runWhen) {
  Handled(rt);
  bool runs = Condition(rt) == runWhen;
  FlowState& f = rt.flow;
  if (f.loopDepth >= kLoopStackSize) {
    // In error mode -1 the statement goes on after the error; with no entry left the loop
    // cannot be entered without losing its partner, so the head does nothing further.
    FatalError(rt, kMsgWhileTooDeep);
    return;
  }
  f.loopLines[static_cast<size_t>(++f.loopDepth)] = rt.interp.lineNo;
  if (!runs && ScanForward(rt, ScanKind::ToEndwhile, kMsgNoEndwhile)) --f.loopDepth;
}

void WhileStatement(Runtime& rt) { LoopHead(rt, true); }
void WhileNotStatement(Runtime& rt) { LoopHead(rt, false); }

// ENDWHILE and CONTINUE: back to the loop head, which evaluates and pushes itself again.
void EndWhileStatement(Runtime& rt) {
  Handled(rt);
  FlowState& f = rt.flow;
  if (f.loopDepth == 0) {
    FatalError(rt, kMsgNoWhile);
    return;
  }
  rt.interp.lineNo = f.loopLines[static_cast<size_t>(f.loopDepth--)] - 1;
}

void BreakStatement(Runtime& rt) {
  Handled(rt);
  FlowState& f = rt.flow;
  if (f.loopDepth == 0) {
    FatalError(rt, kMsgNoWhile);
    return;
  }
  if (ScanForward(rt, ScanKind::ToEndwhile, kMsgNoEndwhile)) --f.loopDepth;
}

constexpr uint8_t T(Cmd c) { return static_cast<uint8_t>(c); }

const CommandEntry kBlockCommands[] = {
    {T(Cmd::kIF), IfStatement},
    {T(Cmd::kIFNOT), IfNotStatement},
    {T(Cmd::kELSE), ElseStatement},
    {T(Cmd::kELSEIF), ElseStatement},
    {T(Cmd::kENDIF), Handled},
    {T(Cmd::kWHILE), WhileStatement},
    {T(Cmd::kWHILENOT), WhileNotStatement},
    {T(Cmd::kENDWHILE), EndWhileStatement},
    {T(Cmd::kCONTINUE), EndWhileStatement},
    {T(Cmd::kBREAK), BreakStatement},
};

}  // namespace

void RegisterBlockCommands(CommandTable& table) { table.add(kBlockCommands); }

}  // namespace kv
