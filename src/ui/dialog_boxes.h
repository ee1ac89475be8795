// What the standard dialogs share: showing a template modally over the main window, and
// recording how a dialog ended.
#pragma once
#include "core/runtime.h"
#include "ui/win32_ui.h"

namespace kv {

// Shows the template modally, owned by the main window (none while there is none), with
// `request` as the WM_INITDIALOG parameter; afterwards the main window is repainted.
// True when the dialog ended with OK; a dialog that cannot be shown counts as cancelled.
bool RunDialog(Runtime& rt, const char* templateName, DLGPROC procedure, void* request);

// dialogResult := 1 after OK, 2 after Cancel.
inline void RecordDialogEnd(Runtime& rt, bool ok) { rt.dialogs.dialogResult = ok ? kDialogOk : kDialogCancelled; }

// The request a dialog procedure was given with WM_INITDIALOG.
template <class Request>
Request* RequestOf(HWND dialog) {
  return reinterpret_cast<Request*>(GetWindowLongPtrA(dialog, DWLP_USER));
}
// Keeps the WM_INITDIALOG parameter for RequestOf and returns it.
template <class Request>
Request* KeepRequest(HWND dialog, LPARAM lParam) {
  SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  return reinterpret_cast<Request*>(lParam);
}

// A command of OK or Cancel: OK, while its button is enabled (Enter on a greyed OK does
// nothing), calls confirm() and ends the dialog; Cancel ends it. False for other commands.
template <class Confirm>
bool EndOnOkOrCancel(HWND dialog, WPARAM wParam, Confirm confirm) {
  switch (LOWORD(wParam)) {
    case IDOK:
      if (!IsWindowEnabled(GetDlgItem(dialog, IDOK))) return true;
      confirm();
      EndDialog(dialog, IDOK);
      return true;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return true;
    default:
      return false;
  }
}

// Enables the dialog's OK button only while the control has text.
void EnableOkWhileFilled(HWND dialog, HWND control);

}  // namespace kv
