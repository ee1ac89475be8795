#include "core/interpreter.h"

#include <cstring>

#include "core/commands.h"
#include "core/compiled_lines.h"
#include "core/errors.h"
#include "core/host.h"
#include "core/loader.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "db/table_slots.h"
#include "lang/evaluator.h"

namespace kv {

namespace {

// Window messages are processed after every 21st executed line: the counter runs 0 to 20.
constexpr int kLinesPerMessagePass = 21;

// The next line becomes the current one; its text is copied only when a handler reads it.
// Returns the line's entry.
const CompiledLines::Entry& EnterLine(Runtime& rt, const CompiledLines::Entry* entries, int32_t lineNo) {
  InterpreterState& s = rt.interp;
  s.lineNo = lineNo;
  const CompiledLines::Entry& line = entries[lineNo];
  const uint8_t token = line.token;
  const bool operatorMark = line.operatorMark;
  s.token = token;
  s.operatorMark = operatorMark;
  s.handled = false;
  return line;
}

// IF and IFNOT on one line: the condition ends at ":", the statement after it runs as a
// line of its own when the condition decides so.
void SingleLineCondition(Runtime& rt) {
  InterpreterState& s = rt.interp;
  bool wantTrue = s.token == static_cast<uint8_t>(Cmd::kIF_LINE);
  Evaluate(rt, ':', kAnyType);
  if (!s.args.empty() && s.args[0] == ':') s.args.eraseFront(1);
  bool condition = rt.result.integer != 0;
  if (condition == wantTrue && !s.args.empty()) {
    s.token = s.args.byte(0);
    s.args.eraseFront(1);
  } else {
    s.handled = true;
  }
}

// A single-line condition compiled: the condition's form, then the statement after ":"
// from its own form, or through its handler when it has none or that declines.
bool RunSingleLineCondition(Runtime& rt, const CompiledStatement& form) {
  if (!form.value.evaluateInline(rt)) return false;
  InterpreterState& s = rt.interp;
  s.handled = true;
  if ((rt.result.integer != 0) == form.negated || !form.hasStatement) return true;
  s.token = form.statementToken;
  s.handled = false;
  if (form.statement != nullptr && form.statement->run(rt, *form.statement)) return true;
  s.args = form.statementArgs;
  DispatchStatement(rt);
  return true;
}

// The condition ends at ":" (which goes too); the statement after it is compiled on its own.
bool CompileSingleLineCondition(Runtime& rt, const StatementText& text, CompiledStatement& out) {
  out.negated = text.token == static_cast<uint8_t>(Cmd::kIFNOT_LINE);
  if (!out.value.compile(rt, text.args, ':', kAnyType, text.operators)) return false;
  size_t start = static_cast<size_t>(out.value.removed());
  if (start < text.args.size() && text.args[start] == ':') ++start;
  out.hasStatement = start < text.args.size();
  if (out.hasStatement) {
    out.statementToken = static_cast<uint8_t>(text.args[start]);
    out.statementArgs.assign(text.args.substr(start + 1));
    out.statement = rt.compiledLines.statement(rt, {out.statementToken, out.statementArgs.view(), text.operators});
  }
  out.run = RunSingleLineCondition;
  return true;
}

// Before each line the menu value 255 becomes 254. Only a line or a message pass that
// sets the value can make it 255, so the loop applies this where that happened.
void ApplyMenuValueRule(Runtime& rt) {
  if (rt.events.menuValue == 255) rt.events.menuValue = 254;
}

// The loop counts the lines since the last message pass in a local of its own, which it
// gives back to the interpreter state however it ends; nothing else reads the count.
class MessagePassCount {
 public:
  explicit MessagePassCount(InterpreterState& s) : s_(s), lines_(s.pumpCounter) {}
  ~MessagePassCount() { s_.pumpCounter = lines_; }
  MessagePassCount(const MessagePassCount&) = delete;
  MessagePassCount& operator=(const MessagePassCount&) = delete;

  // Whether no message pass follows the line now ending.
  bool noPassFollows() const { return s_.noPump() || lines_ < kLinesPerMessagePass - 1; }

  // After a loop end and its head's line run together: both counted, the first with no
  // pass after it; false when the loop ends after them (the end flag is set).
  bool twoLinesDone(Runtime& rt, int count) {
    if (!s_.anyLineFlag() && lines_ < kLinesPerMessagePass - 2) {
      lines_ = static_cast<uint8_t>(lines_ + 2);
      return true;
    }
    rareLineDone(rt, count);
    return usualLineDone() || rareLineDone(rt, count);
  }

  // The usual line sets neither flag and has no pass after it: one test of each.
  bool usualLineDone() {
    if (s_.anyLineFlag() || lines_ >= kLinesPerMessagePass - 1) [[unlikely]]
      return false;
    ++lines_;
    return true;
  }

  // A line after which a flag is set or a pass is due. A menu value set during the line
  // or the pass gets its rule applied here when another line follows.
  bool rareLineDone(Runtime& rt, int count) {
    if (!s_.noPump()) {
      if (lines_ >= kLinesPerMessagePass - 1) {
        HostLineMessagePass(rt);
        lines_ = 0;
      } else {
        ++lines_;
      }
    }
    if (s_.ended()) return false;
    if (s_.takeMenuValueSet() && s_.lineNo < count) ApplyMenuValueRule(rt);
    return true;
  }

 private:
  InterpreterState& s_;
  uint8_t lines_;
};

// END, and STOP (0xBF): the loop ends after this line, as at the end of the program text.
void EndStatement(Runtime& rt) {
  rt.interp.end();
  rt.interp.handled = true;
}

void NoOperation(Runtime& rt) { rt.interp.handled = true; }

const CommandEntry kLoopCommands[] = {
    {static_cast<uint8_t>(Cmd::kEND), EndStatement, CompileWithoutText},
    {static_cast<uint8_t>(Cmd::kSTOP), EndStatement, CompileWithoutText},
    {static_cast<uint8_t>(Cmd::kREM), NoOperation, CompileWithoutText},
    {static_cast<uint8_t>(Cmd::kDEF), NoOperation, CompileWithoutText},
    {static_cast<uint8_t>(Cmd::kNOP), NoOperation, CompileWithoutText},
    {static_cast<uint8_t>(Cmd::kIF_LINE), nullptr, CompileSingleLineCondition},
    {static_cast<uint8_t>(Cmd::kIFNOT_LINE), nullptr, CompileSingleLineCondition},
};

}  // namespace

void EndOfRun(Runtime& rt, int exitCode) {
  // Tables still open are closed: appended records would otherwise stay invisible to
  // every other dBase program, because only closing writes the header's record count.
  db::CloseAllTables(rt.tables);
  db::OdbcRelease(rt.odbc);
  rt.list.release();  // the list buffer is freed; areas and files go with the runtime
  // A stop by the user skips the window's end-of-run steps: the stopped program's window stays.
  if (exitCode == kExitStoppedByUser)
    HostHoldStoppedWindow(rt);
  else
    HostEndOfRun(rt);
}

void RegisterLoopCommands(CommandTable& table) { table.add(kLoopCommands); }

void LoadLineText(Runtime& rt) {
  InterpreterState& s = rt.interp;
  const Line& line = rt.program.line(s.lineNo);
  s.args.assign(reinterpret_cast<const char*>(line.bytes) + (line.length == 0 ? 0 : 1),
                line.length == 0 ? 0 : line.length - 1u);
}

// The statement after the colon is dispatched like a line of its own, so it may be a
// single-line condition again.
void DispatchStatement(Runtime& rt) {
  InterpreterState& s = rt.interp;
  while (!s.handled &&
         (s.token == static_cast<uint8_t>(Cmd::kIF_LINE) || s.token == static_cast<uint8_t>(Cmd::kIFNOT_LINE)))
    SingleLineCondition(rt);
  if (!s.handled) {
    if (CommandHandler handler = rt.commands[s.token]) handler(rt);
  }
  if (!s.handled) CallProcedureLine(rt);
}

void ResetInterpreter(Runtime& rt) {
  rt.fileOpenMode = 2;
  rt.interp = InterpreterState{};
  rt.errors = ErrorState{};
  rt.flow = FlowState{};
  rt.partners.reset(rt.program.count());
  rt.parameterLists.reset(rt.program.count());
  rt.compiledLines.reset(rt.program, rt.evaluator.translate);
}

void RunMainLoop(Runtime& rt) {
  InterpreterState& s = rt.interp;
  const int count = rt.program.count();
  // Lines put into the table after the reset get their entries now.
  if (!rt.compiledLines.covers(count)) rt.compiledLines.reset(rt.program, rt.evaluator.translate);
  // Only a reset moves the entries, and none happens while the program runs.
  const CompiledLines::Entry* entries = rt.compiledLines.entries();
  MessagePassCount passes(s);
  if (s.ended()) return;
  if (s.lineNo < count) ApplyMenuValueRule(rt);
  // The loop ends after the last line (widened: the sum cannot overflow).
  for (int64_t next = s.lineNo + int64_t{1}; next <= count; next = s.lineNo + int64_t{1}) {
    const CompiledLines::Entry& line = EnterLine(rt, entries, static_cast<int32_t>(next));
    const CompiledStatement& form = *line.form;
    // A loop end runs its head's line too when no message pass falls between them: the
    // end is counted here, the head below.
    if (line.loopEnd && passes.noPassFollows() && RunLoopEndWithHead(rt)) {
      if (!passes.twoLinesDone(rt, count)) break;
      continue;
    }
    if (!form.run(rt, form)) {
      LoadLineText(rt);
      DispatchStatement(rt);
    }
    if (!passes.usualLineDone() && !passes.rareLineDone(rt, count)) break;
  }
}

int RunProgram(Runtime& rt) {
  int exitCode = 0;
  try {
    rt.fileOpenMode = 0;
    LoadProgram(rt);
    ResetInterpreter(rt);
    RunMainLoop(rt);
  } catch (const RunEnd& end) {
    exitCode = end.exitCode;
  }
  EndOfRun(rt, exitCode);
  return exitCode;
}

}  // namespace kv
