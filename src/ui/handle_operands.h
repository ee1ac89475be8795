// Operands and results that are Windows handles: numbers in mode 0, taken as the
// handle's bits.
#pragma once
#include "lang/function_results.h"
#include "ui/model/operands.h"
#include "ui/win32_ui.h"

namespace kv {

inline HWND ReadWindow(Runtime& rt, char delimiter) {
  return As<HWND>(static_cast<uintptr_t>(ReadNumber(rt, delimiter)));
}

inline void ReturnWindow(Runtime& rt, HWND window) { ReturnInteger(rt, static_cast<int32_t>(HandleOf(window))); }

}  // namespace kv
