// The main window's lifecycle: creation on first need, its creation and destruction
// messages, the end of the run and the window of a stopped program.
#pragma once
#include "ui/win32_ui.h"

namespace kv {

// WM_CREATE: the window exists and its console is set up.
void OnMainWindowCreated(Runtime& rt);
// WM_DESTROY: the output pair and the console are released and the run is told to quit.
void OnMainWindowDestroyed(Runtime& rt);
// The display's size in pixels, from an information context for the display driver.
SIZE DisplaySize();

}  // namespace kv
