// The message-processing pass: F1, then every waiting message removed, routed to the
// dialogs and dispatched. A quit message, Ctrl+C or Ctrl+Break stops the program.
#include "core/host.h"
#include "ui/model/events.h"
#include "ui/pass_clock.h"
#include "ui/win32_ui.h"

namespace kv {

namespace {

constexpr SHORT kDownAndPressedSinceLastQuery = static_cast<SHORT>(0x8001);
// The shortest time between two message passes of the interpreter loop, in milliseconds.
constexpr int kLinePassIntervalMs = 4;

bool IsInputMessage(UINT message) {
  return (message >= WM_KEYFIRST && message <= 0x108) || (message >= WM_MOUSEFIRST && message <= 0x209);
}

// The window procedures note a stop; it takes effect here, in the runtime's own frames.
void StopIfRequested(const Runtime& rt) {
  if (rt.events.stopRequested) throw RunEnd{kExitStoppedByUser};
}

bool TakenByDialog(const Runtime& rt, MSG& msg) {
  if (rt.window.dialogMode && rt.window.created && IsDialogMessageA(MainWindow(rt), &msg)) return true;
  HWND dialog = As<HWND>(rt.window.currentDialog);
  return dialog && IsDialogMessageA(dialog, &msg);
}

// Alt keys and system-menu commands as menu choices, when the window style asks for it.
void TranslateSystemCommand(const WindowState& w, MSG& msg) {
  bool sysKey = msg.message == WM_SYSKEYDOWN, sysCommand = msg.message == WM_SYSCOMMAND;
  if (((sysKey || sysCommand) && w.sysKeyAsCommand) || (sysCommand && w.sysCommandAsCommand)) {
    msg.message = WM_COMMAND;
    msg.wParam = LOWORD(msg.wParam);
    msg.lParam = 0;
  }
}

}  // namespace

void ProcessPendingMessages(Runtime& rt) {
  StopIfRequested(rt);
  if (GetAsyncKeyState(VK_F1) == kDownAndPressedSinceLastQuery) RecordChar(rt, kKeyHelp);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (IsInputMessage(msg.message)) rt.events.inputSeen = true;
    if (msg.message == WM_QUIT) throw RunEnd{kExitStoppedByUser};
    if (TakenByDialog(rt, msg)) continue;
    TranslateSystemCommand(rt.window, msg);
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    StopIfRequested(rt);
  }
}

void HostProcessPendingMessages(Runtime& rt) { ProcessPendingMessages(rt); }

// The pass between lines is made only when at least kLinePassIntervalMs have gone by since
// the last one. Under Wine every PeekMessage is a round trip to the Wine server, about
// 30 us even with an empty queue, so a pass after every 21st line took most of a computing
// loop's time; GetQueueStatus and GetInputState cost as much, and GetTickCount moves in 16 ms
// steps. A stop, a repaint, the F1 key and every event still come through within the
// interval. A stop noted outside a pass is acted on at once.
void HostLineMessagePass(Runtime& rt) {
  StopIfRequested(rt);
  static PassClock clock(kLinePassIntervalMs);
  if (!clock.due()) return;
  ProcessPendingMessages(rt);
  clock.passed();
}
void HostAwaitKey(Runtime& rt) { ProcessPendingMessages(rt); }

}  // namespace kv
