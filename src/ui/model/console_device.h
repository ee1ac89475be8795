// The surface the console commands draw on: the window in kelvrun.exe, a recorder in tests.
#pragma once
#include <cstdint>
#include <string_view>

#include "ui/model/console.h"

namespace kv {

class ConsoleDevice : public ConsoleView {
 public:
  // The typing caret at the console cursor, shown while the key reader waits.
  virtual void showCaret(bool on) = 0;
  // CLS: fills both surfaces with the white brush, or with a new solid brush of `colour`.
  virtual void clearScreen(bool withColour, int32_t colour) = 0;
  // COLOR: the console attribute's colours on both devices.
  virtual void applyColours() = 0;
  // TBOX: one box character in the OEM font at cell (x, y), zero-based, outside the store.
  virtual void drawBoxCell(int32_t x, int32_t y, uint8_t character) = 0;
  // The bytes of every console write, in order, after the grid took them; they began at
  // cell (column, row), zero-based. A window shows the grid and needs nothing here; a
  // host without one copies them to its output.
  virtual void streamed(std::string_view, int32_t, int32_t) {}

 protected:
  ~ConsoleDevice() = default;
};

}  // namespace kv
