/*
 * Shows a plain coloured popup over another window's client area and later removes it. Both steps
 * end in Pump, which handles the popup's messages on the calling thread. At most one popup exists
 * per object, since show begins with remove; window_ tells whether it is up, and brush_ lives
 * exactly as long as it does.
 */
#include "cover.h"

namespace kvd {

namespace {

constexpr wchar_t kClass[] = L"KvCover";
constexpr DWORD kPumpMs = 100;

LRESULT CALLBACK CoverProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return DefWindowProcW(w, msg, wp, lp);
}

// The driver has no message loop of its own: the cover's messages are handled here, for
// long enough that the screen shows the change.
void Pump() {
  DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(10);
  } while (GetTickCount() - start < kPumpMs);
}

}  // namespace

bool Cover::show(HWND target, COLORREF colour, std::string* error) {
  remove();
  WNDCLASSW wc = {};
  wc.lpfnWndProc = CoverProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClass;
  RegisterClassW(&wc);  // fails harmlessly when already registered
  RECT r{};
  GetClientRect(target, &r);
  MapWindowPoints(target, nullptr, reinterpret_cast<POINT*>(&r), 2);
  brush_ = CreateSolidBrush(colour);
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClass, L"", WS_POPUP, r.left,
                            r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
  // remove() returns early without a window, so the brush has to be freed here.
  if (!window_) {
    DeleteObject(brush_);
    brush_ = nullptr;
    *error = "cannot create the covering window";
    return false;
  }
  // The class outlives each cover, so its colour is set anew every time, before the window is
  // first painted.
  SetClassLongPtrW(window_, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush_));
  target_ = target;
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
  Pump();
  return true;
}

void Cover::remove() {
  if (!window_) return;
  // Read before the window is destroyed; converted below from screen to target coordinates.
  RECT covered{};
  GetWindowRect(window_, &covered);
  DestroyWindow(window_);
  DeleteObject(brush_);
  window_ = nullptr;
  brush_ = nullptr;
  if (IsWindow(target_)) {
    MapWindowPoints(nullptr, target_, reinterpret_cast<POINT*>(&covered), 2);
    RedrawWindow(target_, &covered, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  target_ = nullptr;
  Pump();
}

}  // namespace kvd
