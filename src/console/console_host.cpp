// There is no window: the console's grid, cursor and colours are kept as in the window,
// and what the console is given to show is copied to standard output. The main window is
// never created, so the statements that need one stop with 237 (no_window.cpp).
#include "console/console_host.h"

#include "console/key_reader.h"
#include "console/standard_streams.h"
#include "core/host.h"
#include "core/runtime.h"
#include "sys/stop_signal.h"
#include "ui/model/console_device.h"

namespace kv {

namespace {

console::HostOptions g_options;

// Standard output is a stream, not a grid: it gets the bytes written. Where the cursor
// was moved on before a write (@TAB$, LOCATE), a move to the right is written as blanks
// and a move down as line ends and blanks, so that text stands as in the window; a move
// up or to the left does not show.
class StreamDevice final : public ConsoleDevice {
 public:
  const TextConsole* grid = nullptr;

  void streamed(std::string_view bytes, int32_t column, int32_t row) override {
    if (row > endRow_) {
      repeat('\n', row - endRow_);
      endColumn_ = 0;
    }
    if (row >= endRow_ && column > endColumn_) repeat(' ', column - endColumn_);
    console::WriteOutput(bytes);
    endColumn_ = grid->cursorX;
    endRow_ = grid->cursorY;
  }
  // The grid is kept; nothing is drawn. A beep is the byte 7 in the stream.
  void showSpan(int, int, int) override {}
  void scrollUp() override {}
  void beep() override {}
  void showCaret(bool) override {}
  void clearScreen(bool, int32_t) override {}
  void applyColours() override {}
  void drawBoxCell(int32_t, int32_t, uint8_t) override {}

 private:
  static void repeat(char c, int32_t count) {
    char run[64];
    for (char& r : run) r = c;
    for (int32_t n = count; n > 0; n -= 64) console::WriteOutput(std::string_view(run, n < 64 ? n : 64));
  }
  int32_t endColumn_ = 0, endRow_ = 0;  // the cursor where the last write ended
};

void StopIfRequested(const Runtime& rt) {
  if (rt.events.stopRequested || sys::StopSignalled()) throw RunEnd{kExitStoppedByUser};
}

}  // namespace

namespace console {

void ConfigureHost(const HostOptions& options) { g_options = options; }

}  // namespace console

BoxAnswer HostMessageBox(Runtime&, const BoxRequest& box) {
  console::WriteBox(box.caption, box.body);
  const bool cancel = box.buttons == BoxButtons::OkCancel && g_options.cancelWarnings;
  return cancel ? BoxAnswer::Cancel : BoxAnswer::Ok;
}

void HostProcessPendingMessages(Runtime& rt) { StopIfRequested(rt); }
void HostLineMessagePass(Runtime& rt) {
  console::FlushOutputIfDue();
  StopIfRequested(rt);
}

// The end of the input stops the program as closing the window would: no more keys come.
void HostAwaitKey(Runtime& rt) {
  static console::KeyReader keys;
  console::FlushOutput();  // a prompt shows before the wait
  uint32_t key = 0;
  if (keys.next(&key) != console::KeyReader::Status::Key) throw RunEnd{kExitStoppedByUser};
  RecordChar(rt, key);
  StopIfRequested(rt);
}

void HostShowCursor(Runtime&) {}
void HostRepaintMainWindow(Runtime&) {}
bool HostOpenFileDialog(Runtime&, const char*, const std::string&, std::string*) { return false; }
// No program is appended to kelvcon: the loader looks for none.
std::string HostModulePath(Runtime&) { return {}; }
void HostEndOfRun(Runtime&) { console::FlushOutput(); }
void HostHoldStoppedWindow(Runtime&) { console::FlushOutput(); }

// The console that text output would create the window for; the window itself stays
// missing (`created` false), so RequireWindow stops with 237.
void HostEnsureMainWindow(Runtime& rt) {
  if (!rt.console.isOpen()) rt.console.open();
}

ConsoleDevice& HostConsole(Runtime& rt) {
  static StreamDevice device;
  device.grid = &rt.console;
  return device;
}

}  // namespace kv
