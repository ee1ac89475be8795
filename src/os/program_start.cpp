// Starting other programs: WINEXEC, CHAIN, @WINEXEC, @EXECWAIT, and documents opened
// through the shell with @SHELLEXEC.
#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/function_results.h"
#include "lang/functions.h"
#include "sys/process.h"
#include "sys/shell.h"

namespace kv {

namespace {

constexpr int kShowNormal = 1;

// A show mode outside 0-9 starts the program hidden.
int ShowMode(int32_t mode) { return mode < 0 || mode > 9 ? 0 : mode; }

void WinExecStatement(Runtime& rt) {
  rt.interp.handled = true;
  sys::StartProgram(ReadText(rt, ' ', kRawString).c_str(), kShowNormal);
}

// The program ends after this line, as after END, whether or not the start succeeded.
void ChainStatement(Runtime& rt) {
  WinExecStatement(rt);
  rt.interp.end();
}

void WinExecFunction(Runtime& rt) {
  const KString commandLine = ReadText(rt, ',', kRawString);
  const int show = ShowMode(IntegerArgument(rt, ')'));
  ReturnInteger(rt, static_cast<int32_t>(sys::StartProgram(commandLine.c_str(), show)), Type::Long);
}

void ExecWaitFunction(Runtime& rt) {
  const KString commandLine = ReadText(rt, ',', kRawString);
  const int show = ShowMode(IntegerArgument(rt, ')'));
  ReturnInteger(rt, sys::RunProgramAndWait(commandLine.c_str(), show) ? 1 : 0);
}

// An empty operation passes no verb: the file's default action. The main window, when
// there is one, owns what the shell shows.
void ShellExecFunction(Runtime& rt) {
  const KString file = ReadText(rt, ',', kRawString);
  const KString operation = TextArgument(rt, ',', kString);
  const int show = ShowMode(IntegerArgument(rt, ')'));
  const uintptr_t owner = rt.window.created ? rt.window.handle : 0;
  const char* verb = operation.empty() ? nullptr : operation.c_str();
  ReturnInteger(rt, static_cast<int32_t>(sys::ShellExecuteFile(owner, file.c_str(), verb, show)), Type::Long);
}

const CommandEntry kProgramStartCommands[] = {
    {Code(Cmd::kWINEXEC), WinExecStatement},
    {Code(Cmd::kCHAIN), ChainStatement},
};

const FunctionEntry kProgramStartFunctions[] = {
    {Code(Fn::kWINEXEC), WinExecFunction},
    {Code(Fn::kEXECWAIT), ExecWaitFunction},
    {Code(Fn::kSHELLEXEC), ShellExecFunction},
};

}  // namespace

void RegisterProgramStartCommands(CommandTable& table) { table.add(kProgramStartCommands); }
void RegisterProgramStartFunctions(FunctionTable& table) { table.add(kProgramStartFunctions); }

}  // namespace kv
