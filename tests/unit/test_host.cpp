#include "test_host.h"

#include "core/runtime.h"
#include "ui/model/console_device.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace test {

HostLog& Host() {
  static HostLog log;
  return log;
}

void ResetHost() { Host() = HostLog{}; }

namespace {

class RecordingDevice final : public ConsoleDevice {
 public:
  Runtime* rt = nullptr;
  void showSpan(int row, int left, int right) override {
    // The cells are copied now because the row may change later; right is exclusive, so left 2 and
    // right 5 store three characters.
    Host().spans.push_back({row, left, right, std::string(rt->console.rowCells(row) + left, right - left)});
  }
  void scrollUp() override { ++Host().scrolls; }
  void beep() override { ++Host().beeps; }
  void showCaret(bool on) override { Host().carets.push_back(on); }
  void clearScreen(bool withColour, int32_t colour) override { Host().clears.push_back({withColour, colour}); }
  void applyColours() override { ++Host().colourChanges; }
  void drawBoxCell(int32_t x, int32_t y, uint8_t character) override { Host().boxCells.push_back({x, y, character}); }
};

}  // namespace

}  // namespace test

BoxAnswer HostMessageBox(Runtime&, const BoxRequest& box) {
  test::HostLog& h = test::Host();
  h.boxes.push_back(box);
  if (h.answers.empty()) return BoxAnswer::Ok;
  BoxAnswer a = h.answers.front();
  h.answers.pop_front();
  return a;
}

void HostProcessPendingMessages(Runtime& rt) {
  test::HostLog& h = test::Host();
  if (++h.pumps > h.pumpLimit) throw RunEnd{kExitStoppedByUser};
  if (!h.keys.empty()) {
    if (h.keys.front() != test::kNoKey) RecordChar(rt, h.keys.front());
    h.keys.pop_front();
  }
  if (!h.menuChoices.empty()) {
    RecordCommand(rt, static_cast<uint16_t>(h.menuChoices.front()), 0);
    h.menuChoices.pop_front();
  }
  if (rt.events.stopRequested) throw RunEnd{kExitStoppedByUser};
}

// Every pass of the loop is made here, so that tests can count them.
void HostLineMessagePass(Runtime& rt) {
  test::Host().passLines.push_back(rt.interp.lineNo);
  HostProcessPendingMessages(rt);
}
void HostAwaitKey(Runtime& rt) { HostProcessPendingMessages(rt); }

void HostShowCursor(Runtime&) {}
void HostRepaintMainWindow(Runtime&) {}

bool HostOpenFileDialog(Runtime&, const char*, const std::string&, std::string* path) {
  test::HostLog& h = test::Host();
  if (h.dialogPaths.empty()) return false;
  *path = h.dialogPaths.front();
  h.dialogPaths.erase(h.dialogPaths.begin());
  return true;
}

std::string HostModulePath(Runtime&) { return test::Host().modulePath; }
void HostEndOfRun(Runtime&) { ++test::Host().endOfRuns; }
void HostHoldStoppedWindow(Runtime&) { ++test::Host().stoppedHolds; }

// The window the tests get: a console grid with a fixed cell size and the focus.
void HostEnsureMainWindow(Runtime& rt) {
  // Later calls for the same Runtime stop here, so the console is not opened again and
  // windowsCreated counts real creations.
  if (rt.window.created) return;
  rt.window.created = true;
  rt.window.handle = 1;
  rt.events.hasFocus = true;
  rt.console.open();
  rt.console.cellWidth = 8;
  rt.console.cellHeight = 14;
  ++test::Host().windowsCreated;
}

ConsoleDevice& HostConsole(Runtime& rt) {
  // One device is shared between Runtimes; showSpan reads the console of the one passed last.
  static test::RecordingDevice device;
  device.rt = &rt;
  return device;
}

void HostRegisterCommands(CommandTable&) {}
void HostRegisterValues(ValueTables&) {}

}  // namespace kv
