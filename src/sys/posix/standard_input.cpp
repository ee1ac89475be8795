/*
 * Reads standard input one byte at a time with no buffer of its own. On a terminal, each read is
 * wrapped in a CharacterMode object, whose destructor restores the saved settings.
 */
#include "sys/standard_input.h"

#include <cerrno>
#include <termios.h>
#include <unistd.h>

namespace kv::sys {

namespace {

// The terminal in character mode without echo for the time of one read; signals stay on.
class CharacterMode {
 public:
  CharacterMode() {
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios raw = saved_;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    // The read blocks until one byte is there, without a timeout.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Only a change that succeeded is undone later.
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
  ~CharacterMode() {
    if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  CharacterMode(const CharacterMode&) = delete;
  CharacterMode& operator=(const CharacterMode&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

int ReadOne() {
  unsigned char byte;
  ssize_t n = read(STDIN_FILENO, &byte, 1);
  // The byte is unsigned, so 0xE4 gives 228 and not a negative number.
  if (n == 1) return byte;
  if (n < 0 && errno == EINTR) return kInputInterrupted;
  return kInputEnd;
}

}  // namespace

bool InputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

void UseUtf8Terminal() {}

int ReadInputByte() {
  if (!InputIsTerminal()) return ReadOne();
  CharacterMode mode;
  return ReadOne();
}

}  // namespace kv::sys
