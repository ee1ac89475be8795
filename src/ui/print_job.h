// The print job that redirects output to the default printer's page.
#pragma once
#include "ui/win32_ui.h"

namespace kv {

// Ends an open job: the page and the document are ended, the printer device deleted and
// the window's output pair restored. False when the spooler refused the page or the
// document; true as well when no job was open.
bool EndPrintJob(Runtime& rt);

}  // namespace kv
