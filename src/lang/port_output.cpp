// OUTPORT and OUTPORTW: a byte or a 16-bit word to a hardware I/O port.
//
// Windows NT does not let programs execute port instructions: an OUT instruction in a
// program raises a privileged-instruction exception and ends the process. The runtime
// therefore writes nothing and the statement is a harmless no-op: both operands are still
// evaluated (so their errors and side effects happen as on any line), and the program goes
// on. A clean failure was the alternative, but the message table has no message for it, and
// stopping would end every program that still drives a port for something incidental (a
// speaker, a lamp) although nothing else of it depends on the port.
#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"

namespace kv {

namespace {

void PortOutputStatement(Runtime& rt) {
  rt.interp.handled = true;
  Evaluate(rt, ',', kAnyType);  // the port number
  Evaluate(rt, kWholeText, kAnyType);  // the value
}

const CommandEntry kPortOutputCommands[] = {
    {static_cast<uint8_t>(Cmd::kOUTPORT), PortOutputStatement},
    {static_cast<uint8_t>(Cmd::kOUTPORTW), PortOutputStatement},
};

}  // namespace

void RegisterPortOutputCommands(CommandTable& table) { table.add(kPortOutputCommands); }

}  // namespace kv
