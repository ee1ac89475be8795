/*
 * Shows a template modally and reduces its outcome to yes or no, and ties the OK button to a
 * control's text.
 */
#include "ui/dialog_boxes.h"

#include "core/host.h"

namespace kv {

bool RunDialog(Runtime& rt, const char* templateName, DLGPROC procedure, void* request) {
  INT_PTR answer = DialogBoxParamA(GetModuleHandleA(nullptr), templateName, MainWindow(rt), procedure,
                                   reinterpret_cast<LPARAM>(request));
  HostRepaintMainWindow(rt);
  // DialogBoxParamA gives 0 or -1 on failure, and neither equals IDOK.
  return answer == IDOK;
}

void EnableOkWhileFilled(HWND dialog, HWND control) {
  EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthA(control) > 0);
}

}  // namespace kv
