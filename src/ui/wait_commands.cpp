// The waits: WAITKEY, WAITCHAR, WAITMOUSE, WAITINPUT and @WAITKEY$, and @INKEY$, which
// takes the last character without waiting. Every wait first creates the main window:
// without a window of the runtime nothing could ever end it.
#include "core/commands.h"
#include "core/tokens.h"
#include "ui/model/value_handlers.h"
#include "ui/model/waits.h"
#include "ui/wait_window.h"

namespace kv {

namespace {

// Between passes the waits block until a message arrives. The bound lets the pass look
// at F1 again even when no message comes (the key may go to another program's window).
constexpr DWORD kLongestSleepMs = 100;

void SleepUntilMessage(Runtime&) { MsgWaitForMultipleObjects(0, nullptr, FALSE, kLongestSleepMs, QS_ALLINPUT); }
void NoSleep(Runtime&) {}

constexpr WaitSteps kBlockingSteps = {ProcessPendingMessages, SleepUntilMessage};
constexpr WaitSteps kPollingSteps = {ProcessPendingMessages, NoSleep};

template <void (*Wait)(Runtime&, const WaitSteps&)>
void WaitStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (WindowToWaitIn(rt)) Wait(rt, kBlockingSteps);
}

// @WAITKEY$ polls without sleeping; its text is the character, or the character 0 when
// only a key without a character came.
void WaitKeyFunction(Runtime& rt) {
  if (WindowToWaitIn(rt)) WaitForChar(rt, kPollingSteps);
  const char key = static_cast<char>(rt.events.waitKey);
  ReturnText(rt, std::string_view(&key, 1));
}

void InKeyFunction(Runtime& rt) {
  const char c = static_cast<char>(rt.events.lastChar);
  ReturnText(rt, std::string_view(&c, c == 0 ? 0 : 1));
  rt.events.lastChar = 0;
}

const CommandEntry kWaitCommands[] = {
    {Code(Cmd::kWAITKEY), WaitStatement<WaitForKey>},
    {Code(Cmd::kWAITCHAR), WaitStatement<WaitForChar>},
    {Code(Cmd::kWAITMOUSE), WaitStatement<WaitForMouse>},
    {Code(Cmd::kWAITINPUT), WaitStatement<WaitForInput>},
};

const FunctionEntry kWaitFunctions[] = {
    {Code(Fn::kWAITKEY_S), WaitKeyFunction},
    {Code(Fn::kINKEY_S), InKeyFunction},
};

}  // namespace

bool WindowToWaitIn(Runtime& rt) {
  if (!rt.window.created) {
    MSG quit;
    if (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) throw RunEnd{kExitStoppedByUser};
    EnsureMainWindow(rt);
  }
  return rt.window.created;
}

void RegisterWaitCommands(CommandTable& table) { table.add(kWaitCommands); }
void RegisterWaitValues(ValueTables& tables) { tables.functions.add(kWaitFunctions); }

}  // namespace kv
