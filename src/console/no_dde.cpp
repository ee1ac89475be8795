// DDE in kelvcon: without a window there is no conversation. DDECONNECT and DDEEXECUTE
// evaluate their operands and send nothing, so the partner window stays 0; DDETERMINATE
// clears it.
#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"

namespace kv {

namespace {

void DdeConnectStatement(Runtime& rt) {
  rt.interp.handled = true;
  Evaluate(rt, ',', kString);
  Evaluate(rt, kWholeText, kString);
}

void DdeExecuteStatement(Runtime& rt) {
  rt.interp.handled = true;
  Evaluate(rt, kWholeText, kString);
}

void DdeTerminateStatement(Runtime& rt) {
  rt.interp.handled = true;
  rt.events.partnerWindow = 0;
}

const CommandEntry kConsoleDdeCommands[] = {
    {Code(Cmd::kDDECONNECT), DdeConnectStatement},
    {Code(Cmd::kDDEEXECUTE), DdeExecuteStatement},
    {Code(Cmd::kDDETERMINATE), DdeTerminateStatement},
};

}  // namespace

void RegisterConsoleDdeCommands(CommandTable& table) { table.add(kConsoleDdeCommands); }

}  // namespace kv
