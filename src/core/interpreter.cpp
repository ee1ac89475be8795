#include "core/interpreter.h"

#include <cstring>

#include "core/commands.h"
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

void StartLine(Runtime& rt) {
  InterpreterState& s = rt.interp;
  ++s.lineNo;
  const Line& line = rt.program.line(s.lineNo);
  s.line.assign(reinterpret_cast<const char*>(line.bytes), line.length);
  s.operatorMark = rt.program.operatorMark[static_cast<size_t>(s.lineNo)] != 0;
  s.handled = false;
  s.token = s.line.empty() ? 0 : s.line.byte(0);
  s.args.assign(s.line.data() + (s.line.empty() ? 0 : 1), s.line.empty() ? 0 : s.line.size() - 1);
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

void PumpMessages(Runtime& rt) {
  InterpreterState& s = rt.interp;
  if (s.noPump) return;
  if (s.pumpCounter >= kLinesPerMessagePass - 1) {
    HostLineMessagePass(rt);
    s.pumpCounter = 0;
  } else {
    ++s.pumpCounter;
  }
}

// END, and STOP (0xBF): the loop ends after this line, as at the end of the program text.
void EndStatement(Runtime& rt) {
  rt.interp.endFlag = true;
  rt.interp.handled = true;
}

void NoOperation(Runtime& rt) { rt.interp.handled = true; }

const CommandEntry kLoopCommands[] = {
    {static_cast<uint8_t>(Cmd::kEND), EndStatement},
    {static_cast<uint8_t>(Cmd::kSTOP), EndStatement},
    {static_cast<uint8_t>(Cmd::kREM), NoOperation},
    {static_cast<uint8_t>(Cmd::kDEF), NoOperation},
    {static_cast<uint8_t>(Cmd::kNOP), NoOperation},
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

void ResetInterpreter(Runtime& rt) {
  rt.fileOpenMode = 2;
  rt.interp = InterpreterState{};
  rt.errors = ErrorState{};
  rt.flow = FlowState{};
  rt.partners.reset(rt.program.count());
  rt.parameterLists.reset(rt.program.count());
}

void RunMainLoop(Runtime& rt) {
  InterpreterState& s = rt.interp;
  const int count = rt.program.count();
  while (s.lineNo < count && !s.endFlag) {
    StartLine(rt);
    if (rt.events.menuValue == 255) rt.events.menuValue = 254;
    // The statement after the colon is dispatched like a line of its own, so it may be
    // a single-line condition again.
    while (!s.handled &&
           (s.token == static_cast<uint8_t>(Cmd::kIF_LINE) || s.token == static_cast<uint8_t>(Cmd::kIFNOT_LINE)))
      SingleLineCondition(rt);
    if (!s.handled) {
      if (CommandHandler handler = rt.commands[s.token]) handler(rt);
    }
    if (!s.handled) CallProcedureLine(rt);
    PumpMessages(rt);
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
