#include "sys/standard_input.h"

#include <windows.h>
#include <conio.h>
#include <cstdio>
#include <fcntl.h>
#include <io.h>

#include "sys/stop_signal.h"

namespace kv::sys {

bool InputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

void UseUtf8Terminal() {
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
}

// A console gives its keys through _getch, without echo; a file or pipe is read in
// binary mode, so that its line ends arrive as they are.
int ReadInputByte() {
  if (InputIsTerminal()) {
    int c = _getch();
    return StopSignalled() ? kInputInterrupted : c;
  }
  static const bool binary = _setmode(_fileno(stdin), _O_BINARY) != -1;
  (void)binary;
  int c = std::fgetc(stdin);
  if (StopSignalled()) return kInputInterrupted;
  return c == EOF ? kInputEnd : c;
}

}  // namespace kv::sys
