// The main window a wait needs: without a window of the runtime nothing could end it.
#pragma once
#include "ui/win32_ui.h"

namespace kv {

// Creates the main window on first need; false when it cannot be made. When the user has
// closed it, its quit message is waiting: the run stops with 255 as the next message pass
// would, instead of a new window being made.
bool WindowToWaitIn(Runtime& rt);

}  // namespace kv
