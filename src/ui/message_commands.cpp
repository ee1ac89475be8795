// Window messages and the program's timer: GETMESSAGE, @POSTMESSAGE, %MESSAGE, SETTIMER,
// KILLTIMER, SETMENUVALUE, and the focus as %FOCUS reads it.
#include "core/commands.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "ui/focus.h"
#include "ui/wait_window.h"
#include "ui/window_operands.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

constexpr int kMsgTimerMissing = 250;
constexpr UINT_PTR kTimerId = 1;

void KeepMessage(Runtime& rt, const MSG& msg) {
  rt.window.lastMessage = {HandleOf(msg.hwnd), msg.message, msg.wParam, msg.lParam};
  rt.events.lastWaitMessage = static_cast<int32_t>(msg.message);
}

void StopIfRequested(const Runtime& rt) {
  if (rt.events.stopRequested) throw RunEnd{kExitStoppedByUser};
}

// GETMESSAGE: one blocking fetch. A quit message is dispatched like any other while the
// main window exists (the program posted it); once the window is gone it is the user's
// close, and nothing could arrive any more: the run stops as the message pass would.
void GetMessageStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (!WindowToWaitIn(rt)) return;
  MSG msg = {};
  BOOL got = GetMessageA(&msg, nullptr, 0, 0);
  if (got == -1) return;
  KeepMessage(rt, msg);
  if (got == 0 && !MainWindow(rt)) throw RunEnd{kExitStoppedByUser};
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
  StopIfRequested(rt);
}

// SETTIMER creates the main window first, so that the timer's ticks reach the program.
void SetTimerStatement(Runtime& rt) {
  rt.interp.handled = true;
  const UINT milliseconds = static_cast<UINT>(ReadNumber(rt, ' '));
  EventState& e = rt.events;
  if (e.timerActive) KillTimer(As<HWND>(e.timerWindow), kTimerId);
  EnsureMainWindow(rt);
  e.timerWindow = HandleOf(MainWindow(rt));
  SetTimer(As<HWND>(e.timerWindow), kTimerId, milliseconds, nullptr);
  e.timerActive = true;
}

void KillTimerStatement(Runtime& rt) {
  rt.interp.handled = true;
  EventState& e = rt.events;
  if (!e.timerActive) {
    Warning(rt, kMsgTimerMissing, "KILLTIMER");
    return;
  }
  KillTimer(As<HWND>(e.timerWindow), kTimerId);
  e.timerActive = false;
}

void SetMenuValueStatement(Runtime& rt) {
  rt.interp.handled = true;
  SetMenuValue(rt, static_cast<int16_t>(ReadNumber(rt, ' ') & 0xFFFF));
}

void PostMessageFunction(Runtime& rt) {
  HWND window = ReadWindow(rt, ',');
  const UINT message = static_cast<UINT>(ReadNumber(rt, ','));
  const WPARAM wParam = static_cast<WPARAM>(ReadNumber(rt, ','));
  const LPARAM lParam = ReadNumber(rt, ')');
  ReturnInteger(rt, PostMessageA(window, message, wParam, lParam) ? 1 : 0);
}

// A message waiting in the queue, looked at without removing it.
void MessageWaiting(Runtime& rt) {
  MSG msg = {};
  const bool waiting = PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  if (waiting) KeepMessage(rt, msg);
  ReturnInteger(rt, waiting ? 1 : 0);
}

void FocusWindow(Runtime& rt) { ReturnInteger(rt, FocusAsReported(rt)); }

const CommandEntry kMessageCommands[] = {
    {Code(Cmd::kGETMESSAGE), GetMessageStatement},
    {Code(Cmd::kSETTIMER), SetTimerStatement},
    {Code(Cmd::kKILLTIMER), KillTimerStatement},
    {Code(Cmd::kSETMENUVALUE), SetMenuValueStatement},
};

const FunctionEntry kMessageFunctions[] = {
    {Code(Fn::kPOSTMESSAGE), PostMessageFunction},
};

const SystemVariableEntry kMessageSystemVariables[] = {
    {Code(Sys::kMESSAGE), MessageWaiting},
    {Code(Sys::kFOCUS), FocusWindow},
};

}  // namespace

void RegisterMessageCommands(CommandTable& table) { table.add(kMessageCommands); }

void RegisterMessageValues(ValueTables& tables) {
  tables.functions.add(kMessageFunctions);
  tables.systemVariables.add(kMessageSystemVariables);
}

}  // namespace kv
