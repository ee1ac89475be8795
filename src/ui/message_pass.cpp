// The message-processing pass: F1, then every waiting message removed, routed to the
// dialogs and dispatched. A quit message, Ctrl+C or Ctrl+Break stops the program.
#include "core/host.h"
#include "ui/model/events.h"
#include "ui/win32_ui.h"

namespace kv {

namespace {

constexpr SHORT kDownAndPressedSinceLastQuery = static_cast<SHORT>(0x8001);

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
void HostAwaitKey(Runtime& rt) { ProcessPendingMessages(rt); }

}  // namespace kv
