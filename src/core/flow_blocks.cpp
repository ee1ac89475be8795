// IF, IFNOT, ELSEIF, ELSE, ENDIF, WHILE, WHILENOT, ENDWHILE, CONTINUE, BREAK.
#include "core/commands.h"
#include "core/compiled_lines.h"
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

// A false condition goes on at the known stop line, or at the one a scan finds.
bool SkipTo(Runtime& rt, int32_t knownStop, ScanKind kind, int errorId) {
  if (knownStop == 0) return ScanForward(rt, kind, errorId);
  rt.interp.lineNo = knownStop;
  return true;
}

// IF and IFNOT after their condition: a branch not taken is skipped.
void Branch(Runtime& rt, bool condition, bool negated, int32_t knownStop = 0) {
  if (condition == negated) SkipTo(rt, knownStop, ScanKind::IfFalse, negated ? kMsgNoEndif : kMsgNoEndifOrElse);
}

void IfStatement(Runtime& rt) {
  Handled(rt);
  Branch(rt, Condition(rt), false);
}

void IfNotStatement(Runtime& rt) {
  Handled(rt);
  Branch(rt, Condition(rt), true);
}

// ELSE or ELSEIF in normal flow: the branch before it has just finished.
void LeaveBranch(Runtime& rt, int32_t knownStop = 0) {
  Handled(rt);
  SkipTo(rt, knownStop, ScanKind::ToEndif, kMsgNoEndif);
}

void ElseStatement(Runtime& rt) { LeaveBranch(rt); }

// A loop head on top of the loop stack: the loop is left when its condition says so.
void StayInLoop(Runtime& rt, bool runs, int32_t knownStop) {
  if (!runs && SkipTo(rt, knownStop, ScanKind::ToEndwhile, kMsgNoEndwhile)) --rt.flow.loopDepth;
}

// WHILE and WHILENOT after their condition.
void EnterLoop(Runtime& rt, bool runs, int32_t knownStop = 0) {
  FlowState& f = rt.flow;
  if (f.loopDepth >= kLoopStackSize) {
    // In error mode -1 the statement goes on after the error; with no entry left the loop
    // cannot be entered without losing its partner, so the head does nothing further.
    FatalError(rt, kMsgWhileTooDeep);
    return;
  }
  f.loopLines[static_cast<size_t>(++f.loopDepth)] = rt.interp.lineNo;
  StayInLoop(rt, runs, knownStop);
}

void LoopHead(Runtime& rt, bool runWhen) {
  Handled(rt);
  EnterLoop(rt, Condition(rt) == runWhen);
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

void LeaveLoop(Runtime& rt, int32_t knownStop = 0) {
  Handled(rt);
  FlowState& f = rt.flow;
  if (f.loopDepth == 0) {
    FatalError(rt, kMsgNoWhile);
    return;
  }
  if (SkipTo(rt, knownStop, ScanKind::ToEndwhile, kMsgNoEndwhile)) --f.loopDepth;
}

void BreakStatement(Runtime& rt) { LeaveLoop(rt); }

constexpr uint8_t T(Cmd c) { return static_cast<uint8_t>(c); }

// The compiled heads: the condition from its numeric form.
bool RunCompiledIf(Runtime& rt, const CompiledStatement& form) {
  if (!form.value.evaluate(rt)) return false;
  Handled(rt);
  Branch(rt, rt.result.integer != 0, form.negated, form.partner);
  return true;
}

bool RunCompiledLoopHead(Runtime& rt, const CompiledStatement& form) {
  if (!form.value.evaluate(rt)) return false;
  Handled(rt);
  EnterLoop(rt, (rt.result.integer != 0) != form.negated, form.partner);
  return true;
}

// A block statement that is a line of its own knows the stop line of its scan.
int32_t KnownStop(Runtime& rt, const StatementText& text, ScanKind kind) {
  return text.lineNo > 0 ? PlainStop(rt, kind, text.lineNo) : 0;
}

bool CompileCondition(Runtime& rt, const StatementText& text, CompiledStatement& out, CompiledRunner run,
                      ScanKind skip) {
  out.negated = text.token == T(Cmd::kIFNOT) || text.token == T(Cmd::kWHILENOT);
  out.run = run;
  if (!out.value.compile(rt, text.args, kWholeText, kAnyType, text.operators)) return false;
  out.partner = KnownStop(rt, text, skip);
  return true;
}

bool CompileIf(Runtime& rt, const StatementText& text, CompiledStatement& out) {
  return CompileCondition(rt, text, out, RunCompiledIf, ScanKind::IfFalse);
}

bool CompileLoopHead(Runtime& rt, const StatementText& text, CompiledStatement& out) {
  return CompileCondition(rt, text, out, RunCompiledLoopHead, ScanKind::ToEndwhile);
}

bool RunCompiledElse(Runtime& rt, const CompiledStatement& form) {
  LeaveBranch(rt, form.partner);
  return true;
}

bool RunCompiledBreak(Runtime& rt, const CompiledStatement& form) {
  LeaveLoop(rt, form.partner);
  return true;
}

bool CompileLoopEnd(Runtime&, const StatementText&, CompiledStatement& out) {
  out.run = RunHandler<EndWhileStatement>;
  out.loopEnd = true;
  return true;
}

bool CompileElse(Runtime& rt, const StatementText& text, CompiledStatement& out) {
  out.partner = KnownStop(rt, text, ScanKind::ToEndif);
  out.run = RunCompiledElse;
  return true;
}

bool CompileBreak(Runtime& rt, const StatementText& text, CompiledStatement& out) {
  out.partner = KnownStop(rt, text, ScanKind::ToEndwhile);
  out.run = RunCompiledBreak;
  return true;
}

const CommandEntry kBlockCommands[] = {
    {T(Cmd::kIF), IfStatement, CompileIf},
    {T(Cmd::kIFNOT), IfNotStatement, CompileIf},
    {T(Cmd::kELSE), ElseStatement, CompileElse},
    {T(Cmd::kELSEIF), ElseStatement, CompileElse},
    {T(Cmd::kENDIF), Handled, CompileHandlerRun<Handled>},
    {T(Cmd::kWHILE), WhileStatement, CompileLoopHead},
    {T(Cmd::kWHILENOT), WhileNotStatement, CompileLoopHead},
    {T(Cmd::kENDWHILE), EndWhileStatement, CompileLoopEnd},
    {T(Cmd::kCONTINUE), EndWhileStatement, CompileLoopEnd},
    {T(Cmd::kBREAK), BreakStatement, CompileBreak},
};

}  // namespace

void RegisterBlockCommands(CommandTable& table) { table.add(kBlockCommands); }

// The head stays on the loop stack, as it would push itself again where the loop end took it off.
bool RunLoopEndWithHead(Runtime& rt) {
  FlowState& f = rt.flow;
  if (f.loopDepth == 0) return false;
  const int32_t head = f.loopLines[static_cast<size_t>(f.loopDepth)];
  const CompiledLines::Entry& line = rt.compiledLines.entries()[head];
  const CompiledStatement& form = *line.form;
  if (form.run != RunCompiledLoopHead || !form.value.evaluate(rt)) return false;
  InterpreterState& s = rt.interp;
  s.lineNo = head;
  s.token = line.token;
  s.operatorMark = line.operatorMark;
  Handled(rt);
  StayInLoop(rt, (rt.result.integer != 0) != form.negated, form.partner);
  return true;
}

}  // namespace kv
