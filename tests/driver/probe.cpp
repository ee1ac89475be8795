// probe.exe: a plain window on which the driver checks its own reading, typing, clicking
// and capturing. The client area (200 x 100) is red on the left half and blue on the
// right; a static control (id 100) reads "Grüße". Every character typed, special key
// pressed and click made is logged; closing the window writes the log to probe.txt in the
// working directory and ends the program with exit code 7.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 200, kHeight = 100;
constexpr int kExitCode = 7;
std::string gLog;

void LogEvent(const char* format, int a, int b) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b);
  gLog += text;
}

void Paint(HWND w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  RECT left{0, 0, kWidth / 2, kHeight}, right{kWidth / 2, 0, kWidth, kHeight};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &left, red);
  FillRect(dc, &right, blue);
  DeleteObject(red);
  DeleteObject(blue);
  EndPaint(w, &ps);
}

LRESULT CALLBACK ProbeProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: Paint(w); return 0;
    case WM_CHAR: gLog += static_cast<char>(wp); return 0;
    case WM_KEYDOWN:
      if ((wp >= VK_F1 && wp <= VK_F24) || (wp >= VK_PRIOR && wp <= VK_DOWN)) LogEvent("[k%d]", static_cast<int>(wp), 0);
      return 0;
    case WM_LBUTTONDOWN: LogEvent("[L %d,%d]", LOWORD(lp), HIWORD(lp)); return 0;
    case WM_RBUTTONDOWN: LogEvent("[R %d,%d]", LOWORD(lp), HIWORD(lp)); return 0;
    case WM_LBUTTONDBLCLK: LogEvent("[D %d,%d]", LOWORD(lp), HIWORD(lp)); return 0;
    case WM_CLOSE: {
      if (FILE* f = std::fopen("probe.txt", "wb")) {
        std::fwrite(gLog.data(), 1, gLog.size(), f);
        std::fclose(f);
      }
      DestroyWindow(w);
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(kExitCode); return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA wc = {};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "KvProbe";
  RegisterClassA(&wc);
  RECT r{0, 0, kWidth, kHeight};
  AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  HWND w = CreateWindowA("KvProbe", "Probe \xE4", WS_OVERLAPPEDWINDOW, 50, 50, r.right - r.left, r.bottom - r.top,
                         nullptr, nullptr, instance, nullptr);
  CreateWindowA("STATIC", "Gr\xFC\xDF" "e", WS_CHILD | WS_VISIBLE, 120, 80, 60, 16, w, reinterpret_cast<HMENU>(100),
                instance, nullptr);
  ShowWindow(w, show);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
