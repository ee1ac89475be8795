#include "ui/main_window.h"

#include "core/host.h"
#include "ui/memory_bitmap.h"
#include "ui/print_job.h"

namespace kv {

namespace {

Runtime* g_runtime = nullptr;

constexpr char kMenuResource[] = "LEER";
constexpr DWORD kAlwaysAddedStyle = kStyleAlwaysAdded;

void CreateOutputPair(Runtime& rt, HWND window) {
  const WindowState& w = rt.window;
  HDC own = GetDC(window);
  SetStretchBltMode(own, COLORONCOLOR);
  HDC backing = CreateCompatibleDC(own);
  SetStretchBltMode(backing, COLORONCOLOR);
  HBITMAP bitmap = CreateCompatibleBitmap(own, w.screenWidth, w.screenHeight);
  SelectObject(backing, bitmap);
  // A new bitmap is black. What lies outside the window's client area is filled as the
  // window's background, so that enlarging the window or scrolling the console does not
  // bring black areas into view; the client area is copied from the window.
  if (!w.nullBrush) PatBlt(backing, 0, 0, w.screenWidth, w.screenHeight, WHITENESS);
  RECT client = {};
  GetClientRect(window, &client);
  BitBlt(backing, 0, 0, client.right, client.bottom, own, 0, 0, SRCCOPY);
  OutputPair& o = rt.output;
  o.windowDevice = HandleOf(own);
  o.backingDevice = HandleOf(backing);
  // A window made between STARTPAINT and ENDPAINT gets the pair at ENDPAINT.
  if (!rt.drawing.painting) {
    o.primary = o.windowDevice;
    o.secondary = o.backingDevice;
  }
  o.backingBitmap = HandleOf(bitmap);
}

// The drawing objects the program made are selected out of both devices and deleted.
void DeleteDrawingObjects(Runtime& rt) {
  DrawingState& d = rt.drawing;
  TextFont& f = rt.textFont;
  OnBothDevices(rt, [&](HDC dc) {
    if (d.savedPen) SelectObject(dc, As<HGDIOBJ>(d.savedPen));
    if (d.savedBrush) SelectObject(dc, As<HGDIOBJ>(d.savedBrush));
    if (f.previousFont) SelectObject(dc, As<HGDIOBJ>(f.previousFont));
  });
  for (uintptr_t* object : {&d.pen, &d.brush, &f.font}) {
    if (*object) DeleteObject(As<HGDIOBJ>(*object));
    *object = 0;
  }
}

}  // namespace

void BindUiRuntime(Runtime& rt) { g_runtime = &rt; }
Runtime& UiRuntime() { return *g_runtime; }

SIZE DisplaySize() {
  HDC info = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  SIZE s = {GetDeviceCaps(info, HORZRES), GetDeviceCaps(info, VERTRES)};
  DeleteDC(info);
  return s;
}

void EnsureMainWindow(Runtime& rt) {
  WindowState& w = rt.window;
  if (w.created) return;
  SIZE screen = DisplaySize();
  w.screenWidth = static_cast<int16_t>(screen.cx);
  w.screenHeight = static_cast<int16_t>(screen.cy);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HMENU menu = w.noMenu ? nullptr : LoadMenuA(instance, kMenuResource);
  RegisterMainClass(w);
  HWND window = CreateWindowExA(0, kMainClass, w.title.c_str(), w.creationStyle | kAlwaysAddedStyle, 0, 0,
                                w.screenWidth, w.screenHeight, HWND_DESKTOP, menu, instance, nullptr);
  if (!window) return;
  SetWindowPos(window, nullptr, w.left, w.top, w.width, w.height, SWP_NOZORDER);
  ShowWindow(window, SW_SHOWNORMAL);
  CreateOutputPair(rt, window);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(arrow);
  SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(arrow));
}

void OnMainWindowCreated(Runtime& rt) {
  rt.window.created = true;
  rt.console.open();
  MeasureCell(rt);
}

void OnMainWindowDestroyed(Runtime& rt) {
  // Closing the window while a job is open: the job is printed before the pair goes.
  EndPrintJob(rt);
  OutputPair& o = rt.output;
  DeleteDC(As<HDC>(o.backingDevice));
  ReleaseDC(As<HWND>(rt.window.handle), As<HDC>(o.windowDevice));
  DeleteObject(As<HGDIOBJ>(o.backingBitmap));
  o = OutputPair{};
  rt.console.close();
  PostQuitMessage(0);
  rt.window.created = false;
  rt.window.handle = 0;  // message boxes from now on have no owner
}

void HostEnsureMainWindow(Runtime& rt) { EnsureMainWindow(rt); }

void HostEndOfRun(Runtime& rt) {
  EndPrintJob(rt);  // a spooler failure at the end of the run is not reported
  DeleteDrawingObjects(rt);
  ReplaceMemoryBitmap(rt, nullptr);
  if (HWND window = MainWindow(rt)) DestroyWindow(window);
}

// The window of a stopped program: it shows its title again, gets back its system menu
// with the close command, ignores further breaks and keeps repainting itself from the
// backing bitmap until the user closes it.
void HostHoldStoppedWindow(Runtime& rt) {
  // The stop skips the end-of-run steps, but an open job is still printed.
  EndPrintJob(rt);
  HWND window = MainWindow(rt);
  if (!window) return;
  WindowState& w = rt.window;
  SetWindowTextA(window, w.title.c_str());
  GetSystemMenu(window, TRUE);
  w.breakEnabled = false;
  w.autoPaint = 2;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace kv
