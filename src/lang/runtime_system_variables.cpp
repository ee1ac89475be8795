// The system variables of the runtime's own state: error reporting, the program file,
// the version, the command line, the procedure arguments, the constants and the clock.
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/system_variables.h"
#include "sys/clock.h"

namespace kv {

namespace {

// Writes both integer registers alike and leaves the float register, the type tag and the text as
// they were.
void SetInteger(Runtime& rt, int32_t value) { rt.result.integer = rt.result.integer2 = value; }

// Read and clear.
void ErrorStateVariable(Runtime& rt) {
  // The state is copied before it is cleared; the other way round a program would read 0 every
  // time. A second read gives 0 unless an error came in between.
  SetInteger(rt, rt.errors.state);
  rt.errors.state = 0;
}

// Read and clear.
void LastErrorVariable(Runtime& rt) {
  // Only the number is cleared here, so the state above can still be read afterwards, and the
  // other way round.
  SetInteger(rt, rt.errors.lastError);
  rt.errors.lastError = 0;
}

// Unlike the two above, reading the mode leaves it set.
void ErrorModeVariable(Runtime& rt) { SetInteger(rt, rt.errors.mode); }
void ProgramEndVariable(Runtime& rt) { SetInteger(rt, static_cast<int32_t>(rt.program.endPosition)); }
// Writes the text register only; the integer registers keep their earlier values.
void VersionVariable(Runtime& rt) { rt.result.setText("6.5-NT"); }
void ParameterCountVariable(Runtime& rt) { SetInteger(rt, static_cast<int32_t>(rt.arguments.size())); }
void ArgumentCountVariable(Runtime& rt) { SetInteger(rt, rt.parameters.argumentCount); }
// A count above 2147483647 turns negative: 2147483648 reads as -2147483648.
void TicksVariable(Runtime& rt) { SetInteger(rt, static_cast<int32_t>(sys::TickCount())); }
void One(Runtime& rt) { SetInteger(rt, 1); }
void Zero(Runtime& rt) { SetInteger(rt, 0); }

const SystemVariableEntry kRuntimeSystemVariables[] = {
    {Code(Sys::kERROR), ErrorStateVariable},
    {Code(Sys::kERRNUMBER), LastErrorVariable},
    {Code(Sys::kERRORMODE), ErrorModeVariable},
    {Code(Sys::kPROGEND), ProgramEndVariable},
    {Code(Sys::kVERSION), VersionVariable},
    {Code(Sys::kPARCOUNT), ParameterCountVariable},
    {Code(Sys::kARGCOUNT), ArgumentCountVariable},
    {Code(Sys::kTICKS), TicksVariable},
    {Code(Sys::kCONSTBF), One},
    {Code(Sys::kCONSTC9), One},
    {Code(Sys::kCONSTCA), Zero},
    {Code(Sys::kCONSTCB), Zero},
    {Code(Sys::kCONSTCC), Zero},
    {Code(Sys::kCONSTCD), Zero},
    {Code(Sys::kCONSTCE), Zero},
};

}  // namespace

void RegisterRuntimeSystemVariables(SystemVariableTable& table) { table.add(kRuntimeSystemVariables); }

}  // namespace kv
