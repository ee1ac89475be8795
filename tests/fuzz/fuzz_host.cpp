// A silent host for fuzz targets: boxes are answered with OK (and noted in fuzz::boxLog
// when a target sets it), dialogs are cancelled, the console draws nowhere.
#include <string>
#include <vector>

#include "core/host.h"
#include "core/runtime.h"
#include "ui/model/console_device.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

class SilentDevice final : public ConsoleDevice {
 public:
  void showSpan(int, int, int) override {}
  void scrollUp() override {}
  void beep() override {}
  void showCaret(bool) override {}
  void clearScreen(bool, int32_t) override {}
  void applyColours() override {}
  void drawBoxCell(int32_t, int32_t, uint8_t) override {}
};

}  // namespace

namespace fuzz {
std::vector<std::string>* boxLog = nullptr;
}  // namespace fuzz

BoxAnswer HostMessageBox(Runtime&, const BoxRequest& box) {
  if (fuzz::boxLog) fuzz::boxLog->push_back(box.caption + "|" + box.body);
  return BoxAnswer::Ok;
}
// No keys ever arrive: fuzz targets run no statement that waits for one.
void HostProcessPendingMessages(Runtime&) {}
void HostLineMessagePass(Runtime&) {}
void HostAwaitKey(Runtime&) {}
void HostShowCursor(Runtime&) {}
void HostRepaintMainWindow(Runtime&) {}
bool HostOpenFileDialog(Runtime&, const char*, const std::string&, std::string*) { return false; }
std::string HostModulePath(Runtime&) { return {}; }
void HostEndOfRun(Runtime&) {}
void HostHoldStoppedWindow(Runtime&) {}
void HostEnsureMainWindow(Runtime& rt) {
  if (rt.window.created) return;
  rt.window.created = true;
  rt.console.open();
}
ConsoleDevice& HostConsole(Runtime&) {
  static SilentDevice device;
  return device;
}
void HostRegisterCommands(CommandTable&) {}
void HostRegisterValues(ValueTables&) {}

}  // namespace kv
