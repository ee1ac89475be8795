// The floor of a start-up under Wine: the least a 32-bit GUI program does that opens a
// window, shows and paints it, and ends. bench/startup.py compares kelvrun.exe with it.
//
//   startup_floor.exe        the window program
//   startup_floor.exe exit   ends at once: the floor of any program under Wine
//   startup_floor.exe hold   keeps the session's desktop open until its input closes
//
// Wine closes a desktop one second after its last program ends, and the next program
// waits about 0.2 s for a new one; on Windows the desktop is always there. Held open,
// every measured run starts into a ready desktop, as a user's program does.
#include <windows.h>

#include <cstring>

namespace {

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcA(window, message, w, l);
}

// "ready" on standard output once the desktop is there, then waits for the end of input.
int HoldDesktop() {
  GetDesktopWindow();
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "ready\n", 6, &written, nullptr);
  char buffer[64];
  DWORD read = 0;
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  while (ReadFile(input, buffer, sizeof buffer, &read, nullptr) && read > 0) {
  }
  return 0;
}

int ShowWindowOnce(HINSTANCE instance) {
  WNDCLASSA c = {};
  c.lpfnWndProc = FloorProc;
  c.hInstance = instance;
  c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  c.lpszClassName = "StartupFloor";
  if (!RegisterClassA(&c)) return 1;
  HWND window = CreateWindowExA(0, c.lpszClassName, "Floor", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  DestroyWindow(window);
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  if (std::strcmp(commandLine, "exit") == 0) return 0;
  return std::strcmp(commandLine, "hold") == 0 ? HoldDesktop() : ShowWindowOnce(instance);
}
