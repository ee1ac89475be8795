// The runtime's side of DDE conversations: what the main window does with an acknowledge.
#pragma once
#include <windows.h>

namespace kv {

// Frees what a WM_DDE_ACK brings: a server's answer to the initiate broadcast (sent)
// carries two global atoms, an answer to an execute request (posted) a packed parameter.
void ReleaseAcknowledge(LPARAM lParam);

}  // namespace kv
