// The window side of the host seam for kelvrun.exe: message boxes, cursor, repaint, the
// open dialog and the module path.
#include <windows.h>

#include <string>

#include "core/host.h"
#include "sys/win32/late_bound.h"
#include "ui/win32_ui.h"

namespace kv {

BoxAnswer HostMessageBox(Runtime& rt, const BoxRequest& box) {
  UINT icon = box.icon == BoxIcon::Error ? MB_ICONERROR : MB_ICONWARNING;
  if (box.icon == BoxIcon::Information) icon = MB_ICONINFORMATION;
  UINT flags = icon | (box.buttons == BoxButtons::Ok ? MB_OK : MB_OKCANCEL);
  HWND owner = box.ownedByMainWindow ? MainWindow(rt) : nullptr;
  if (!owner) flags |= MB_TASKMODAL;
  int answer = MessageBoxA(owner, box.body.c_str(), box.caption.c_str(), flags);
  return answer == IDCANCEL ? BoxAnswer::Cancel : BoxAnswer::Ok;
}

void HostShowCursor(Runtime&) {
  while (ShowCursor(TRUE) < 0) {
  }
}

void HostRepaintMainWindow(Runtime& rt) {
  if (HWND w = MainWindow(rt)) {
    InvalidateRect(w, nullptr, FALSE);
    UpdateWindow(w);
  }
}

bool HostOpenFileDialog(Runtime& rt, const char* filter, const std::string& caption, std::string* path) {
  // The dialog takes its filter as pairs separated by NUL bytes instead of "|".
  std::string pairs(filter);
  for (char& c : pairs)
    if (c == '|') c = '\0';
  pairs.append(2, '\0');
  char file[MAX_PATH] = "";
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = MainWindow(rt);
  ofn.lpstrFilter = pairs.c_str();
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = caption.c_str();
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!KV_LATE_BOUND(sys::kComDlg32, GetOpenFileNameA)(&ofn)) return false;
  *path = file;
  return true;
}

std::string HostModulePath(Runtime&) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  return std::string(path, n < sizeof path ? n : 0);
}

}  // namespace kv
