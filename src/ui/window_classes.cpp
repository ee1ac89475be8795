// The two window classes of the runtime.
#include "ui/win32_ui.h"

namespace kv {

namespace {

constexpr int kDialogExtraBytes = DLGWINDOWEXTRA;  // DefDlgProc keeps its state there
constexpr char kProgramIcon[] = "KELVOS";

WNDCLASSA ClassOf(const char* name, UINT style, WNDPROC procedure, int brush) {
  WNDCLASSA c = {};
  c.style = style;
  c.lpfnWndProc = procedure;
  c.cbWndExtra = kDialogExtraBytes;
  c.hInstance = GetModuleHandleA(nullptr);
  c.hIcon = LoadIconA(c.hInstance, kProgramIcon);
  c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  c.hbrBackground = static_cast<HBRUSH>(GetStockObject(brush));
  c.lpszClassName = name;
  return c;
}

}  // namespace

void RegisterDialogClass() {
  WNDCLASSA c = ClassOf(kDialogClass, CS_CLASSDC, DialogWindowProc, WHITE_BRUSH);
  RegisterClassA(&c);
}

// Registered when the main window is first created, so that the window style of the
// program chooses the procedure and the background brush.
void RegisterMainClass(const WindowState& w) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA c = ClassOf(kMainClass, CS_VREDRAW | CS_HREDRAW | CS_OWNDC | CS_BYTEALIGNWINDOW,
                        w.dialogMode ? DialogModeMainWindowProc : MainWindowProc,
                        w.nullBrush ? NULL_BRUSH : WHITE_BRUSH);
  registered = RegisterClassA(&c) != 0;
}

}  // namespace kv
