// The four window procedures: they turn the messages of the main window, of "DIALOG"
// windows and of template dialogs into the event state the program observes.
#include <dde.h>

#include "ui/dde.h"
#include "ui/main_window.h"
#include "ui/model/events.h"
#include "ui/model/scroll_bar.h"

namespace kv {

namespace {

constexpr uint8_t kIdOk = IDOK, kIdCancel = IDCANCEL;

void Remember(Runtime& rt, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  rt.window.lastMessage = {HandleOf(window), message, wParam, lParam};
}

void TakeFocusNote(Runtime& rt) { rt.events.focusWindow = HandleOf(GetFocus()); }

void MoveFocusToNext() { SetFocus(GetWindow(GetFocus(), GW_HWNDNEXT)); }

// A scroll message moves the scroll-bar control named by the low 16 bits of lParam.
void MoveScrollBar(WPARAM wParam, LPARAM lParam) {
  HWND bar = As<HWND>(static_cast<uintptr_t>(lParam) & 0xFFFF);
  int min = 0, max = 0;
  GetScrollRange(bar, SB_CTL, &min, &max);
  int position = ScrolledPosition(LOWORD(wParam), HIWORD(wParam), GetScrollPos(bar, SB_CTL), min, max);
  SetScrollPos(bar, SB_CTL, position, TRUE);
}

void OnScroll(Runtime& rt, WPARAM wParam, LPARAM lParam) {
  TakeFocusNote(rt);
  MoveScrollBar(wParam, lParam);
  RecordChar(rt, kKeyControlEvent);
}

void OnMouse(Runtime& rt, HWND window, UINT message, LPARAM lParam) {
  if (IsMouseButtonMessage(message)) SetFocus(window);
  RecordMouse(rt, message, HandleOf(window), lParam);
}

void OnSetFocus(Runtime& rt) {
  TakeFocusNote(rt);
  rt.events.hasFocus = true;
}

// The dialog way of a click on a child: the left button counts only over a focused
// static control (class names beginning with "S").
void OnDialogParentNotify(Runtime& rt, WPARAM wParam, LPARAM lParam) {
  UINT event = LOWORD(wParam);
  bool focusedIsStatic = false;
  if (event == WM_LBUTTONDOWN) {
    char name[64] = "";
    if (HWND focus = GetFocus()) GetClassNameA(focus, name, sizeof name);
    focusedIsStatic = name[0] == 'S';
  } else if (event == WM_RBUTTONDOWN) {
    SetFocus(nullptr);
  }
  RecordDialogChildClick(rt, event, lParam, focusedIsStatic);
}

// Enter and Escape arrive as the commands IDOK and IDCANCEL; the id byte is the low
// byte of wParam, so menu items whose identifier ends in the byte 1 or 2 count as them.
bool OnEnterOrEscape(Runtime& rt, WPARAM wParam, LPARAM lParam, bool needsNoNotification) {
  if (lParam != 0 || (needsNoNotification && HIWORD(wParam) != 0)) return false;
  uint8_t id = static_cast<uint8_t>(wParam & 0xFF);
  if (id == kIdOk) {
    RecordChar(rt, kKeyEnter);
    MoveFocusToNext();
    return true;
  }
  if (id == kIdCancel) {
    SetFocus(nullptr);
    RecordChar(rt, kKeyCancel);
    return true;
  }
  return false;
}

void OnControlClicked(Runtime& rt, LPARAM lParam) {
  SetFocus(As<HWND>(static_cast<uintptr_t>(lParam)));
  TakeFocusNote(rt);
  RecordChar(rt, kKeyControlEvent);
}

void OnDialogModeCommand(Runtime& rt, WPARAM wParam, LPARAM lParam) {
  if (OnEnterOrEscape(rt, wParam, lParam, true)) return;
  UINT notification = HIWORD(wParam);
  if (notification == 1) {
    RecordChar(rt, kKeyNotification);
  } else if (notification == 0) {
    if (lParam != 0)
      OnControlClicked(rt, lParam);
    else
      RecordCommand(rt, wParam, lParam);
  }
}

void OnDialogCommand(Runtime& rt, WPARAM wParam, LPARAM lParam) {
  if (OnEnterOrEscape(rt, wParam, lParam, false)) return;
  UINT notification = HIWORD(wParam);
  if (notification == 0 && LOWORD(wParam) != 0)
    OnControlClicked(rt, lParam);
  else if (notification == 1)
    RecordChar(rt, kKeyNotification);
}

void OnMainPaint(Runtime& rt, HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  const WindowState& w = rt.window;
  if (w.autoPaint <= 0) {
    rt.window.paintPending = true;
  } else {
    // From the backing device to the window's own device, also while STARTPAINT or a
    // print job has pointed the output pair elsewhere.
    BitBlt(dc, 0, 0, w.screenWidth, w.screenHeight, As<HDC>(rt.output.backingDevice), 0, 0, SRCCOPY);
  }
  EndPaint(window, &ps);
}

// Both main-window procedures; the dialog-mode one handles commands and child clicks
// the dialog way and leaves everything else to DefDlgProc.
LRESULT MainWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool dialogMode) {
  Runtime& rt = UiRuntime();
  Remember(rt, window, message, wParam, lParam);
  if (message != WM_NCDESTROY) rt.window.handle = HandleOf(window);
  switch (message) {
    case WM_CREATE:
      OnMainWindowCreated(rt);
      return 0;
    case WM_DESTROY:
      OnMainWindowDestroyed(rt);
      return 0;
    case WM_MOVE:
      return 0;
    case WM_SIZE:
      RecordChar(rt, kKeyResized);
      return 0;
    case WM_SETFOCUS:
      OnSetFocus(rt);
      return 0;
    case WM_KILLFOCUS:
      rt.events.hasFocus = false;
      return 0;
    case WM_PAINT:
      OnMainPaint(rt, window);
      return 0;
    case WM_GETMINMAXINFO:
      MeasureCell(rt);
      return 0;
    case WM_KEYDOWN:
      RecordVirtualKey(rt, static_cast<uint32_t>(wParam));
      return 0;
    case WM_CHAR:
      RecordChar(rt, static_cast<uint32_t>(wParam));
      return 0;
    case WM_COMMAND:
      if (dialogMode)
        OnDialogModeCommand(rt, wParam, lParam);
      else
        RecordCommand(rt, wParam, lParam);
      return 0;
    case WM_TIMER:
      RecordTimer(rt, wParam);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      OnScroll(rt, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      OnMouse(rt, window, message, lParam);
      return 0;
    case WM_PARENTNOTIFY:
      if (dialogMode) {
        OnDialogParentNotify(rt, wParam, lParam);
      } else {
        RecordChildClick(rt, LOWORD(wParam), lParam);
        TakeFocusNote(rt);
      }
      return 0;
    case WM_DDE_ACK:
      PartnerMessage(rt, wParam);
      ReleaseAcknowledge(lParam);
      return 0;
    default:
      return dialogMode ? DefDlgProcA(window, message, wParam, lParam)
                        : DefWindowProcA(window, message, wParam, lParam);
  }
}

// What the dialog-window and dialog-box procedures share. Returns true when the
// message was handled; WM_PAINT and WM_SIZE still get default processing after it.
bool DialogMessage(Runtime& rt, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool dialogWindow) {
  Remember(rt, window, message, wParam, lParam);
  rt.window.currentDialog = HandleOf(window);
  switch (message) {
    case WM_PAINT:
      if (rt.window.autoPaint < 2) rt.window.paintPending = true;
      return false;
    case WM_SIZE:
      if (dialogWindow) RecordChar(rt, kKeyResized);
      return false;
    case WM_SETFOCUS:
      OnSetFocus(rt);
      return true;
    case WM_COMMAND:
      OnDialogCommand(rt, wParam, lParam);
      return true;
    case WM_TIMER:
      RecordTimer(rt, wParam);
      return true;
    case WM_HSCROLL:
    case WM_VSCROLL:
      OnScroll(rt, wParam, lParam);
      return true;
    case WM_PARENTNOTIFY:
      OnDialogParentNotify(rt, wParam, lParam);
      return true;
    default:
      return false;
  }
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MainWindowMessage(window, message, wParam, lParam, false);
}

LRESULT CALLBACK DialogModeMainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MainWindowMessage(window, message, wParam, lParam, true);
}

LRESULT CALLBACK DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogMessage(UiRuntime(), window, message, wParam, lParam, true)) return 0;
  return DefDlgProcA(window, message, wParam, lParam);
}

INT_PTR CALLBACK DialogBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogMessage(UiRuntime(), window, message, wParam, lParam, false) ? TRUE : FALSE;
}

}  // namespace kv
