// The system variables that read the event state: mouse, keys, menu value, the timer,
// the input flag and the last message. Reading %MOUSEKEY, %INPUTSEEN and %TIMER consumes
// what they report.
#include "core/host.h"
#include "core/tokens.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

int32_t PressedButton(const EventState& e) { return e.leftDown ? 1 : e.rightDown ? 2 : 0; }

// Returns the flag as 1 or 0 and clears it.
void ReturnAndClear(Runtime& rt, bool& flag) {
  ReturnInteger(rt, flag ? 1 : 0);
  flag = false;
}

void MouseX(Runtime& rt) { ReturnInteger(rt, rt.events.mouseX); }
void MouseY(Runtime& rt) { ReturnInteger(rt, rt.events.mouseY); }

void MouseKey(Runtime& rt) {
  HostProcessPendingMessages(rt);
  EventState& e = rt.events;
  ReturnInteger(rt, PressedButton(e));
  e.leftDown = e.rightDown = false;
}

void MouseButton(Runtime& rt) { ReturnInteger(rt, PressedButton(rt.events)); }
void MenuItem(Runtime& rt) { ReturnInteger(rt, rt.events.menuValue); }
void Key(Runtime& rt) { ReturnInteger(rt, rt.events.waitKey); }
void ScanKey(Runtime& rt) { ReturnInteger(rt, rt.events.lastVirtualKey); }
void InputSeen(Runtime& rt) { ReturnAndClear(rt, rt.events.inputSeen); }
void TimerFired(Runtime& rt) { ReturnAndClear(rt, rt.events.timerFired); }
void WaitMessage(Runtime& rt) { ReturnInteger(rt, rt.events.lastWaitMessage); }

// The last message's fields are 32-bit values; handles and parameters read as signed.
void MessageWindow(Runtime& rt) { ReturnInteger(rt, static_cast<int32_t>(rt.window.lastMessage.window)); }
void MessageId(Runtime& rt) { ReturnInteger(rt, static_cast<int32_t>(rt.window.lastMessage.message)); }
void MessageWParam(Runtime& rt) { ReturnInteger(rt, static_cast<int32_t>(rt.window.lastMessage.wParam)); }
void MessageLParam(Runtime& rt) { ReturnInteger(rt, static_cast<int32_t>(rt.window.lastMessage.lParam)); }

const SystemVariableEntry kEventSystemVariables[] = {
    {Code(Sys::kMOUSEX), MouseX},           {Code(Sys::kMOUSEY), MouseY},
    {Code(Sys::kMOUSEKEY), MouseKey},       {Code(Sys::kMOUSEBUTTON), MouseButton},
    {Code(Sys::kMENUITEM), MenuItem},       {Code(Sys::kKEY), Key},
    {Code(Sys::kSCANKEY), ScanKey},         {Code(Sys::kINPUTSEEN), InputSeen},
    {Code(Sys::kTIMER), TimerFired},        {Code(Sys::kWAITMESSAGE), WaitMessage},
    {Code(Sys::kMSGWINDOW), MessageWindow}, {Code(Sys::kMSGID), MessageId},
    {Code(Sys::kMSGWPARAM), MessageWParam}, {Code(Sys::kMSGLPARAM), MessageLParam},
};

}  // namespace

void RegisterEventValues(ValueTables& tables) { tables.systemVariables.add(kEventSystemVariables); }

}  // namespace kv
