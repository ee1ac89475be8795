// A silent host for fuzz targets: boxes are answered with OK, dialogs are cancelled.
#include "core/host.h"

namespace kv {

BoxAnswer HostMessageBox(Runtime&, const BoxRequest&) { return BoxAnswer::Ok; }
void HostProcessPendingMessages(Runtime&) {}
void HostShowCursor(Runtime&) {}
void HostRepaintMainWindow(Runtime&) {}
bool HostOpenFileDialog(Runtime&, const char*, const std::string&, std::string*) { return false; }
std::string HostModulePath(Runtime&) { return {}; }
void HostEndOfRun(Runtime&) {}

}  // namespace kv
