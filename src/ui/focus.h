// The keyboard focus as the program sees it.
#pragma once
#include "ui/win32_ui.h"

namespace kv {

// The window with the focus, negated when F1 was pressed during WAITINPUT.
int32_t FocusAsReported(const Runtime& rt);

}  // namespace kv
