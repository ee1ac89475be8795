// The environment and the system: @GETENV$, EXITWINDOWS, the port inputs @INP and @INPW,
// and @ZERO.
//
// Windows NT lets no program execute port instructions (an IN instruction raises a
// privileged-instruction exception and ends the process), so, like OUTPORT, the port
// inputs read no port: the argument is evaluated and the result is what a port that
// nothing drives returns, all bits set (255, or 65535 for a word).
#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/function_results.h"
#include "lang/functions.h"
#include "sys/environment.h"
#include "sys/system_control.h"

namespace kv {

namespace {

constexpr int32_t kIdleByte = 0xFF;
constexpr int32_t kIdleWord = 0xFFFF;

// Restart when n is not 0, else shut down; the answer is ignored.
void ExitWindowsStatement(Runtime& rt) {
  rt.interp.handled = true;
  const int32_t n = IntegerArgument(rt, ' ');
  sys::RequestSystemExit(n != 0 ? sys::kRestart : sys::kShutDown);
}

void GetEnvFunction(Runtime& rt) {
  const KString name = TextArgument(rt, ')', kString);
  sys::EnvironmentValue(name.c_str(), rt.result.textForWrite());
  rt.result.type = Type::String;
}

template <int32_t Idle>
void PortInputFunction(Runtime& rt) {
  IntegerArgument(rt, ')');
  ReturnInteger(rt, Idle);
}

// The argument is evaluated for its side effects.
void ZeroFunction(Runtime& rt) {
  Evaluate(rt, ')', kAnyType);
  ReturnInteger(rt, 0);
}

const CommandEntry kSystemCommands[] = {
    {Code(Cmd::kEXITWINDOWS), ExitWindowsStatement},
};

const FunctionEntry kSystemFunctions[] = {
    {Code(Fn::kGETENV_S), GetEnvFunction},
    {Code(Fn::kINP), PortInputFunction<kIdleByte>},
    {Code(Fn::kINPW), PortInputFunction<kIdleWord>},
    {Code(Fn::kZERO), ZeroFunction},
};

}  // namespace

void RegisterSystemCommands(CommandTable& table) { table.add(kSystemCommands); }
void RegisterSystemFunctions(FunctionTable& table) { table.add(kSystemFunctions); }

}  // namespace kv
