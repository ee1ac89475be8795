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
#include "lang/translated_evaluation.h"
#include "lang/translation_cache.h"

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
  f.frames[static_cast<size_t>(++f.callDepth)] = {rt.interp.lineNo, StartScope(rt.variables)};
  return true;
}

void PopFrame(Runtime& rt) {
  FlowState& f = rt.flow;
  const CallFrame& frame = f.frames[static_cast<size_t>(f.callDepth--)];
  rt.interp.lineNo = frame.returnLine;
  EndScope(rt.variables, frame.counts);
}

// The label of GOTO and GOSUB: the string expression's text in capitals, followed by ":".
KString LabelOf(const KString& text) {
  KString label;
  for (int i = 0; i < text.size(); ++i) label.append(static_cast<char>(LabelCapital(text.byte(i))));
  label.append(':');
  return label;
}

// The first line whose text after its token starts with the label; 0 when there is none.
// Lines never change after loading: the line of a label is a function of its text.
int32_t FindLabel(const Runtime& rt, const KString& label) {
  const int count = rt.program.count();
  const int n = label.size();
  for (int number = 1; number <= count; ++number) {
    const Line& line = rt.program.line(number);
    if (line.length < n + 1) continue;
    int i = 0;
    while (i < n && LabelCapital(line.bytes[i + 1]) == label.byte(i)) ++i;
    if (i == n) return number;
  }
  return 0;
}

void JumpToLabel(Runtime& rt, bool pushFrame) {
  rt.interp.handled = true;
  Evaluate(rt, kWholeText, kAnyType);
  const KString label = LabelOf(rt.result.text());
  if (pushFrame && !PushFrame(rt)) return;
  const int32_t target = FindLabel(rt, label);
  if (target == 0) {
    FatalError(rt, kMsgNoLabel, label.view());
    return;
  }
  rt.interp.lineNo = target;
}

void GotoStatement(Runtime& rt) { JumpToLabel(rt, false); }
void GosubStatement(Runtime& rt) { JumpToLabel(rt, true); }

// GOTO and GOSUB with a label that is a string literal, compiled: the literal from its
// argument form, the label's line found once.
bool RunCompiledJump(Runtime& rt, const CompiledStatement& form) {
  if (!form.value.evaluateValue(rt)) return false;
  rt.interp.handled = true;
  if (form.token == T(Cmd::kGOSUB) && !PushFrame(rt)) return true;
  rt.interp.lineNo = form.callTarget;
  return true;
}

bool CompileJump(Runtime& rt, const StatementText& text, CompiledStatement& out) {
  const Translation* t = TranslateText(rt, text.args, kWholeText, kAnyType, text.operators);
  if (t == nullptr || t->kind != TranslationKind::Operand || t->op != Operator::None ||
      t->primary.kind != PrimaryKind::StringLiteral)
    return false;
  out.callTarget = FindLabel(rt, LabelOf(t->operand));
  out.run = RunCompiledJump;
  return out.callTarget != 0 && out.value.compileValue(rt, text.args, kWholeText, kAnyType, text.operators);
}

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

// A RETURN with a value: the value from its form into slot 0.
bool RunCompiledReturn(Runtime& rt, const CompiledStatement& form) {
  if (!form.value.evaluateValue(rt)) return false;
  rt.interp.handled = true;
  StoreResult(rt.result, rt.parameters, 0);
  EndCall(rt, kMsgNoCall);
  return true;
}

// A RETURN without a value reads no argument text: it runs from its compiled form.
bool CompileReturn(Runtime& rt, const StatementText& text, CompiledStatement& out) {
  if (HasOperand(text.args)) {
    out.run = RunCompiledReturn;
    return out.value.compileValue(rt, text.args, kWholeText, kAnyType, text.operators);
  }
  if (!CompileWithoutText(rt, text, out)) return false;
  out.handler = ReturnWithoutValue;
  return true;
}

// A name of a PARAMETERS list in the table of its kind: a new scalar with what `read`
// takes from slot `position`.
template <typename Value, typename Read>
[[gnu::noinline]] void DeclareNewParameterIn(Runtime& rt, NamedTable<Value>& table, const ParameterName& p, Read read) {
  const int number = table.declare(p.name);
  if (number == 0) {
    ScalarsFull(rt, p.kind);
    return;
  }
  if (p.position < kParameterSlots) table.value(number) = read(rt.parameters.slots[static_cast<size_t>(p.position)]);
}

// A number parameter in the usual case, a procedure declaring it again, without saving
// registers for the rarer steps, which it leaves to DeclareNewParameterIn. A text
// parameter copies its text anyway and takes the general way at once.
template <typename Value, typename Read>
void DeclareParameterIn(Runtime& rt, NamedTable<Value>& table, const ParameterName& p, Read read) {
  Value* value = table.redeclare(p.name);
  if (value == nullptr) [[unlikely]] {
    DeclareNewParameterIn(rt, table, p, read);
    return;
  }
  if (p.position < kParameterSlots) *value = read(rt.parameters.slots[static_cast<size_t>(p.position)]);
}

// The declarations of one kind each, which keep one another's steps out of their way.
[[gnu::noinline]] void DeclareIntegerParameter(Runtime& rt, const ParameterName& p) {
  DeclareParameterIn(rt, rt.variables.integers, p, [](const ParameterSlot& s) { return s.integer; });
}
[[gnu::noinline]] void DeclareLongParameter(Runtime& rt, const ParameterName& p) {
  DeclareParameterIn(rt, rt.variables.longs, p, [](const ParameterSlot& s) { return s.integer; });
}
[[gnu::noinline]] void DeclareFloatParameter(Runtime& rt, const ParameterName& p) {
  DeclareParameterIn(rt, rt.variables.floats, p, [](const ParameterSlot& s) { return s.real; });
}
[[gnu::noinline]] void DeclareTextParameter(Runtime& rt, const ParameterName& p) {
  DeclareNewParameterIn(rt, rt.variables.strings, p, [](const ParameterSlot& s) -> const KString& { return s.text.get(); });
}

// A name of a PARAMETERS list: a new scalar with the value of slot `position`.
void DeclareParameter(Runtime& rt, const ParameterName& p) {
  switch (p.kind) {
    case VarKind::Integer: DeclareIntegerParameter(rt, p); break;
    case VarKind::Long: DeclareLongParameter(rt, p); break;
    case VarKind::Float: DeclareFloatParameter(rt, p); break;
    default: DeclareTextParameter(rt, p); break;
  }
}

// The name of a PARAMETERS list's item at `position`; false for one without a scalar
// suffix, and for an array, which take no variable but use up their position.
bool ParameterOf(const NameItem& item, int position, ParameterName* p) {
  p->kind = KindOfName(item.name.view());
  if (p->kind == VarKind::Area || p->kind == VarKind::None || item.hasDimensions) return false;
  p->name.assign(item.name.view());
  p->position = position;
  return true;
}

// The line's own statement is PARAMETERS (not one after a single-line condition), so its
// argument text is the line's whole text: the list may be kept for the line.
bool ListCanBeKept(const Runtime& rt) {
  const int32_t number = rt.interp.lineNo;
  if (number < 1 || number > rt.program.count()) return false;
  const Line& line = rt.program.line(number);
  return line.bytes[0] == T(Cmd::kPARAMETERS) && rt.interp.args.size() == line.length - 1;
}

// A list kept: the names declared, the argument text and the end-of-list flag left as
// reading the list leaves them. The list is walked by its own iterators: a span made of
// the compiled vector would first count its items by a division.
template <typename List>
void DeclareKeptParameters(Runtime& rt, const List& kept) {
  rt.interp.args.clear();
  rt.result.endOfList = true;
  for (const ParameterName& p : kept) DeclareParameter(rt, p);
}

// PARAMETERS: position i of the list takes slot i; names without a scalar suffix take no
// variable but use up their position. The list is not compared with the argument count.
// A list whose names were all accepted is read once: later runs of the line declare the
// names kept.
void ParametersStatement(Runtime& rt) {
  rt.interp.handled = true;
  const bool keepable = ListCanBeKept(rt);
  std::span<const ParameterName> kept;
  if (keepable && rt.parameterLists.find(rt.interp.lineNo, kept)) {
    DeclareKeptParameters(rt, kept);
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
    if (!ParameterOf(item, position, &p)) continue;
    rt.parameterLists.add(p);
    DeclareParameter(rt, p);
  }
  if (keepable && accepted) rt.parameterLists.keep(rt.interp.lineNo);
}

// Compiled: the list as reading it gives it, the names declared as for a list kept.
bool RunCompiledParameters(Runtime& rt, const CompiledStatement& form) {
  rt.interp.handled = true;
  DeclareKeptParameters(rt, form.parameters);
  return true;
}

// The list of a line of its own whose names are all accepted, read from the text once; a
// list with a refused name runs through the handler, which gives its errors.
bool CompileParameters(Runtime& rt, const StatementText& text, CompiledStatement& out) {
  if (text.lineNo == 0) return false;
  std::string_view list = text.args;
  NameItem item;
  for (int position = 1; !item.last; ++position) {
    if (CutName(list, rt.functions, item) != 0) return false;
    ParameterName p;
    if (ParameterOf(item, position, &p)) out.parameters.push_back(p);
  }
  out.run = RunCompiledParameters;
  return true;
}

void ProcStatement(Runtime& rt) {
  rt.interp.handled = true;
  ScanForward(rt, ScanKind::ToEndproc, kMsgNoEndproc);
}

const CommandEntry kCallCommands[] = {
    {T(Cmd::kGOTO), GotoStatement, CompileJump},
    {T(Cmd::kGOSUB), GosubStatement, CompileJump},
    {T(Cmd::kRETURN), ReturnStatement, CompileReturn},
    {T(Cmd::kENDPROC), EndProcStatement, CompileWithoutText},
    {T(Cmd::kPROC), ProcStatement, CompileWithoutText},
    {T(Cmd::kPARAMETERS), ParametersStatement, CompileParameters},
};

}  // namespace

void RegisterCallCommands(CommandTable& table) { table.add(kCallCommands); }

namespace {

// The PROC line of a call: the first two bytes of its argument text, low byte first.
int32_t CallTarget(std::string_view args) {
  const auto byte = [&](size_t i) { return i < args.size() ? static_cast<uint8_t>(args[i]) : 0; };
  return byte(0) | byte(1) << 8;
}

// Arguments `k` on from the argument text, each into its slot, up to the end of the list
// or the 15th.
void ReadArguments(Runtime& rt, int k) {
  for (; k <= kMaxArguments && !rt.result.endOfList; ++k) EvaluateArgumentIntoSlot(rt, kListItem, k);
  rt.parameters.argumentCount = k - 1;
}

// Argument k, a known item, from the list's text at its start; false when it took another
// extent than the text gives it, after the items after it were read as the call line
// reads them.
[[gnu::noinline]] bool ReadArgumentText(Runtime& rt, const CompiledStatement& form, const CallArgument& a, int k) {
  KString& args = rt.interp.args;
  const std::string_view list = form.argumentList;
  args.assign(list.substr(a.start));
  EvaluateArgumentIntoSlot(rt, kListItem, k);
  if (args.view() == list.substr(a.next)) return true;
  ReadArguments(rt, k + 1);
  return false;
}

// The items after the known ones, from argument k on.
[[gnu::noinline]] void ReadOtherArguments(Runtime& rt, const CompiledStatement& form, int k) {
  rt.interp.args.assign(form.argumentList.substr(static_cast<size_t>(form.restStart)));
  ReadArguments(rt, k);
}

// The arguments of a compiled call: the items known from the text, each from its argument
// form or, when it has none or that declines, from the list's text at its start; the
// items after one whose extent the text does not fix are read as the call line reads them.
void ReadCompiledArguments(Runtime& rt, const CompiledStatement& form) {
  Results& r = rt.result;
  r.endOfList = false;
  int k = 1;
  for (const CallArgument& a : form.arguments) {
    if (r.endOfList) break;
    if (a.compiled && a.form.evaluateValue(rt)) {
      StoreResult(r, rt.parameters, k++);
      continue;
    }
    if (!ReadArgumentText(rt, form, a, k++)) return;
  }
  if (form.restStart >= 0 && !r.endOfList) {
    ReadOtherArguments(rt, form, k);
    return;
  }
  rt.parameters.argumentCount = k - 1;
}

// A call compiled: the frame and the jump as the call line makes them, then the arguments.
bool RunCompiledCall(Runtime& rt, const CompiledStatement& form) {
  InterpreterState& s = rt.interp;
  s.handled = true;
  rt.parameters.argumentCount = 0;
  if (!PushFrame(rt)) return true;
  s.lineNo = form.callTarget;
  if (!form.arguments.empty() || form.restStart >= 0) ReadCompiledArguments(rt, form);
  return true;
}

}  // namespace

// A line whose token has no handler: token, the PROC line's number (16 bits, low byte
// first), then up to 15 arguments as a list.
void CallProcedureLine(Runtime& rt) {
  InterpreterState& s = rt.interp;
  s.handled = true;
  rt.parameters.argumentCount = 0;
  if (!PushFrame(rt)) return;
  KString& args = s.args;
  const int32_t target = CallTarget(args.view());
  args.eraseFront(2);
  s.lineNo = target;
  if (!HasOperand(args.view())) return;
  rt.result.endOfList = false;
  ReadArguments(rt, 1);
}

// An item whose text fixes how much of the list it takes (an operand cut off at its
// separator, or a call of the argument forms that spans it) is known; the first that is
// not ends the known items.
bool CompileProcedureCall(Runtime& rt, const StatementText& text, CompiledStatement& out) {
  if (text.args.size() < 2) return false;
  out.callTarget = CallTarget(text.args);
  out.argumentList = text.args.substr(2);
  out.run = RunCompiledCall;
  const std::string_view list = out.argumentList;
  if (!HasOperand(list)) return true;
  size_t start = 0;
  out.arguments.reserve(kMaxArguments);
  for (int k = 1; k <= kMaxArguments; ++k) {
    const std::string_view item = list.substr(start);
    const Translation* t = TranslateText(rt, item, kListItem, kAnyType, text.operators);
    CallArgument a;
    a.start = static_cast<uint8_t>(start);
    a.compiled = a.form.compileValue(rt, item, kListItem, kAnyType, text.operators);
    size_t removed = 0;
    if (t != nullptr && t->kind == TranslationKind::Operand) {
      removed = t->removed;
    } else if (a.compiled) {
      removed = static_cast<size_t>(a.form.removed());
    } else {
      out.restStart = static_cast<int>(start);
      return true;
    }
    start += removed;
    a.next = static_cast<uint8_t>(start);
    out.arguments.push_back(std::move(a));
    if (removed >= item.size()) break;  // the list ends with this item
  }
  return true;
}

}  // namespace kv
