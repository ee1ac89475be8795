// A window of the driver's own, laid over the client area of a program's window and
// taken away again: what a person does by moving another window over it and back.
#pragma once
#include <windows.h>

#include <string>

namespace kvd {

class Cover {
 public:
  Cover() = default;
  Cover(const Cover&) = delete;
  Cover& operator=(const Cover&) = delete;
  ~Cover() { remove(); }

  // Lays a topmost window of the colour over the target's client area, without taking
  // the focus, and waits until the screen shows it.
  bool show(HWND target, COLORREF colour, std::string* error);
  bool shown() const { return window_ != nullptr; }
  // Takes the window away. The area it covered is invalidated, with erasing, as Windows
  // does for the windows it uncovers: Wine keeps the pixels of a covered window and
  // sends it no WM_PAINT, so without this the target would never be asked to repaint.
  void remove();

 private:
  HWND window_ = nullptr;
  HWND target_ = nullptr;
  HBRUSH brush_ = nullptr;
};

}  // namespace kvd
