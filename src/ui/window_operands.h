// A window handle operand: a number in mode 0 whose integer result is the handle.
#pragma once
#include "ui/model/operands.h"
#include "ui/win32_ui.h"

namespace kv {

inline HWND ReadWindow(Runtime& rt, char delimiter) {
  return As<HWND>(static_cast<uintptr_t>(ReadNumber(rt, delimiter)));
}

}  // namespace kv
