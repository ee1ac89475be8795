#include "ui/model/console_io.h"

#include "core/host.h"
#include "core/runtime.h"
#include "ui/model/console_device.h"

namespace kv {

namespace {

constexpr int kBackspace = 8;
constexpr int kReturn = 13;
constexpr int kLineFeed = 10;
constexpr int kEndOfFile = 26;  // Ctrl+Z

// Shows the caret while the key reader waits; a stop by the user unwinds through it.
class CaretWhileWaiting {
 public:
  explicit CaretWhileWaiting(Runtime& rt) : rt_(rt), shown_(rt.events.hasFocus) {
    if (shown_) HostConsole(rt_).showCaret(true);
  }
  ~CaretWhileWaiting() {
    if (shown_) HostConsole(rt_).showCaret(false);
  }
  CaretWhileWaiting(const CaretWhileWaiting&) = delete;
  CaretWhileWaiting& operator=(const CaretWhileWaiting&) = delete;

 private:
  Runtime& rt_;
  bool shown_;
};

}  // namespace

void ConsoleWrite(Runtime& rt, std::string_view bytes) {
  HostEnsureMainWindow(rt);
  ConsoleDevice& device = HostConsole(rt);
  const int32_t column = rt.console.cursorX, row = rt.console.cursorY;
  rt.console.write(bytes.data(), static_cast<int>(bytes.size()), device);
  device.streamed(bytes, column, row);
}

void ConsoleFlush(Runtime& rt, std::string_view bytes) {
  ConsoleWrite(rt, bytes);
  HostProcessPendingMessages(rt);
}

void ConsoleClear(Runtime& rt) {
  HostEnsureMainWindow(rt);
  rt.console.clear();
}

// Keys arrive through the main window, so the reader opens it first: a program whose
// first console statement is INPUT would otherwise wait for keys no window can take.
int ConsoleReadKey(Runtime& rt) {
  KeyBuffer& keys = rt.events.keyBuffer;
  HostEnsureMainWindow(rt);
  HostProcessPendingMessages(rt);
  if (keys.empty()) {
    CaretWhileWaiting caret(rt);
    while (keys.empty()) HostAwaitKey(rt);
  }
  return keys.pop();
}

int ConsoleReadLine(Runtime& rt, char* buffer, int capacity) {
  int n = 0;
  int k;
  do {
    k = ConsoleReadKey(rt);
    if (k == kBackspace) {
      if (n > 0) {
        --n;
        ConsoleWrite(rt, "\b");
      }
    } else if (k >= 32) {
      if (n < capacity - 2) {
        buffer[n++] = static_cast<char>(k);
        const char echo = static_cast<char>(k);
        ConsoleWrite(rt, std::string_view(&echo, 1));
      }
    }
  } while (k != kReturn && !(rt.console.checkEOF && k == kEndOfFile));
  buffer[n++] = static_cast<char>(k);
  if (k == kReturn) {
    buffer[n++] = kLineFeed;
    ConsoleWrite(rt, "\r");
  }
  return n;
}

}  // namespace kv
