// GOTO, GOSUB, procedure calls, RETURN, ENDPROC and PROC met in normal flow.
#include "core/commands.h"
#include "core/compiled_lines.h"
#include "core/errors.h"
#include "core/flow_scan.h"
#include "core/interpreter.h"
#include "core/parameter_lists.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/declare.h"
#include "lang/evaluator.h"
#include "lang/name_reader.h"
#include "lang/parameters.h"

namespace kv {

namespace {

enum CallMessage {
  kMsgNoCall = 111,
  kMsgNoProc = 112,
  kMsgNoLabel = 113,
  kMsgCallTooDeep = 114,
  kMsgNoEndproc = 115,
};

constexpr int kMaxArguments = 15;

constexpr uint8_t T(Cmd c) { return static_cast<uint8_t>(c); }

// Capitals of label names: 0x20 off a-z and 0xE0-0xFE, except the division sign 0xF7.
uint8_t LabelCapital(uint8_t c) {
  if ((c >= 0x61 && c <= 0x7A) || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<uint8_t>(c - 0x20);
  return c;
}

// The argument text "sorts after a single blank": something other than blanks follows.
bool HasOperand(std::string_view args) {
  if (args.empty()) return false;
  const uint8_t first = static_cast<uint8_t>(args[0]);
  return first > 0x20 || (first == 0x20 && args.size() > 1);
}

// Pushes a call frame for the current line. In error mode -1 the statement continues
// after error 114; without a free frame the call is not made at all, because a jump
// without a frame would return to a wrong line later.
bool PushFrame(Runtime& rt) {
  FlowState& f = rt.flow;
  if (f.callDepth >= kCallStackSize) {
    FatalError(rt, kMsgCallTooDeep);
    return false;
  }
  f.frames[static_cast<size_t>(++f.callDepth)] = {rt.interp.lineNo, CurrentVariableCounts(rt)};
  return true;
}

void PopFrame(Runtime& rt) {
  FlowState& f = rt.flow;
  const CallFrame& frame = f.frames[static_cast<size_t>(f.callDepth--)];
  rt.interp.lineNo = frame.returnLine;
  RestoreVariableCounts(rt, frame.counts);
}

// The label of GOTO and GOSUB: the string expression in capitals, followed by ":".
void JumpToLabel(Runtime& rt, bool pushFrame) {
  rt.interp.handled = true;
  Evaluate(rt, kWholeText, kAnyType);
  KString label;
  const KString& text = rt.result.text();
  for (int i = 0; i < text.size(); ++i) label.append(static_cast<char>(LabelCapital(text.byte(i))));
  label.append(':');
  if (pushFrame && !PushFrame(rt)) return;
  const int count = rt.program.count();
  const int n = label.size();
  for (int number = 1; number <= count; ++number) {
    const Line& line = rt.program.line(number);
    if (line.length < n + 1) continue;
    int i = 0;
    while (i < n && LabelCapital(line.bytes[i + 1]) == label.byte(i)) ++i;
    if (i == n) {
      rt.interp.lineNo = number;
      return;
    }
  }
  FatalError(rt, kMsgNoLabel, label.view());
}

void GotoStatement(Runtime& rt) { JumpToLabel(rt, false); }
void GosubStatement(Runtime& rt) { JumpToLabel(rt, true); }

// RETURN and ENDPROC: the call of the current depth ends, or `errorId` without one.
void EndCall(Runtime& rt, int errorId) {
  rt.interp.handled = true;
  if (rt.flow.callDepth == 0) {
    FatalError(rt, errorId);
    return;
  }
  PopFrame(rt);
}

void ReturnStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (HasOperand(rt.interp.args.view())) {
    Evaluate(rt, kWholeText, kAnyType);
    StoreResult(rt.result, rt.parameters, 0);
  }
  EndCall(rt, kMsgNoCall);
}

void ReturnWithoutValue(Runtime& rt) { EndCall(rt, kMsgNoCall); }

void EndProcStatement(Runtime& rt) { EndCall(rt, kMsgNoProc); }

// A RETURN without a value reads no argument text: it runs from its compiled form.
bool CompileReturn(Runtime& rt, const StatementText& text, CompiledStatement& out) {
  if (HasOperand(text.args) || !CompileWithoutText(rt, text, out)) return false;
  out.handler = ReturnWithoutValue;
  return true;
}

// A name of a PARAMETERS list: a new scalar with the value of slot `position`.
void DeclareParameter(Runtime& rt, const ParameterName& p) {
  VariableCell cell = DeclareNewScalar(rt, p.name, p.kind);
  if (!cell.found() || p.position >= kParameterSlots) return;
  const ParameterSlot& slot = rt.parameters.slots[static_cast<size_t>(p.position)];
  switch (p.kind) {
    case VarKind::Integer:
    case VarKind::Long: cell.integer() = slot.integer; break;
    case VarKind::Float: cell.real() = slot.real; break;
    default: cell.text() = slot.text.get(); break;
  }
}

// The line's own statement is PARAMETERS (not one after a single-line condition), so its
// argument text is the line's whole text: the list may be kept for the line.
bool ListCanBeKept(const Runtime& rt) {
  const int32_t number = rt.interp.lineNo;
  if (number < 1 || number > rt.program.count()) return false;
  const Line& line = rt.program.line(number);
  return line.bytes[0] == T(Cmd::kPARAMETERS) && rt.interp.args.size() == line.length - 1;
}

// PARAMETERS: position i of the list takes slot i; names without a scalar suffix take no
// variable but use up their position. The list is not compared with the argument count.
// A list whose names were all accepted is read once: later runs of the line declare the
// names kept, and leave the argument text and the end-of-list flag as reading does.
void ParametersStatement(Runtime& rt) {
  rt.interp.handled = true;
  const bool keepable = ListCanBeKept(rt);
  std::span<const ParameterName> kept;
  if (keepable && rt.parameterLists.find(rt.interp.lineNo, kept)) {
    rt.interp.args.clear();
    rt.result.endOfList = true;
    for (const ParameterName& p : kept) DeclareParameter(rt, p);
    return;
  }
  rt.parameterLists.begin();
  bool accepted = true;
  NameItem item;
  for (int position = 1; !item.last; ++position) {
    if (!ReadName(rt, item)) {
      accepted = false;
      continue;
    }
    ParameterName p;
    p.kind = KindOfName(item.name.view());
    if (p.kind == VarKind::Area || p.kind == VarKind::None || item.hasDimensions) continue;
    p.name.assign(item.name.view());
    p.position = position;
    rt.parameterLists.add(p);
    DeclareParameter(rt, p);
  }
  if (keepable && accepted) rt.parameterLists.keep(rt.interp.lineNo);
}

void ProcStatement(Runtime& rt) {
  rt.interp.handled = true;
  ScanForward(rt, ScanKind::ToEndproc, kMsgNoEndproc);
}

const CommandEntry kCallCommands[] = {
    {T(Cmd::kGOTO), GotoStatement},
    {T(Cmd::kGOSUB), GosubStatement},
    {T(Cmd::kRETURN), ReturnStatement, CompileReturn},
    {T(Cmd::kENDPROC), EndProcStatement, CompileWithoutText},
    {T(Cmd::kPROC), ProcStatement, CompileWithoutText},
    {T(Cmd::kPARAMETERS), ParametersStatement},
};

}  // namespace

void RegisterCallCommands(CommandTable& table) { table.add(kCallCommands); }

// A line whose token has no handler: token, the PROC line's number (16 bits, low byte
// first), then up to 15 arguments as a list.
void CallProcedureLine(Runtime& rt) {
  InterpreterState& s = rt.interp;
  s.handled = true;
  rt.parameters.argumentCount = 0;
  if (!PushFrame(rt)) return;
  KString& args = s.args;
  int32_t target = (args.size() > 0 ? args.byte(0) : 0) | (args.size() > 1 ? args.byte(1) : 0) << 8;
  args.eraseFront(2);
  s.lineNo = target;
  if (!HasOperand(args.view())) return;
  rt.result.endOfList = false;
  int k = 1;
  for (; k <= kMaxArguments && !rt.result.endOfList; ++k) EvaluateArgumentIntoSlot(rt, kListItem, k);
  rt.parameters.argumentCount = k - 1;
}

}  // namespace kv
