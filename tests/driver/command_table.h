// The driver's statements: each module lists its own in a table next to the handlers.
#pragma once
#include <span>
#include <string>

#include "session.h"

namespace kvd {

using Handler = bool (*)(Session& s, const Statement& st, std::string* error);

struct Command {
  const char* name;
  int minArgs;
  int maxArgs;
  const char* options;  // the key=value options it takes, separated by blanks
  Handler run;
};

std::span<const Command> ProgramCommands();
std::span<const Command> WindowCommands();
std::span<const Command> InputCommands();
std::span<const Command> PixelCommands();
std::span<const Command> ControlCommands();
std::span<const Command> HoldCommands();
std::span<const Command> ClipboardCommands();
std::span<const Command> OutsideCommands();
std::span<const Command> FileCommands();
std::span<const Command> FrameCommands();

// Helpers shared by the handlers.
// All bytes of a file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string* bytes);
bool ParseNumber(const std::string& text, long* value);
// The option as a number, or fallback when absent; false if present but not a number.
bool NumberOption(const Statement& st, const char* key, long fallback, long* value, std::string* error);
int Timeout(const Session& s, const Statement& st, std::string* error, bool* ok);
// A path relative to the script's directory unless absolute.
std::string Resolve(const Session& s, const std::string& path);
bool NeedProcess(const Session& s, std::string* error);
bool NeedWindow(const Session& s, std::string* error);
// Calls done() every few milliseconds until it is true or timeoutMs have passed.
template <class Done>
bool WaitUntil(int timeoutMs, Done done) {
  DWORD start = GetTickCount();
  for (;;) {
    if (done()) return true;
    if (static_cast<int>(GetTickCount() - start) >= timeoutMs) return false;
    Sleep(20);
  }
}
// Lets the program process what it was sent (input, paint) before the next statement.
void Settle(const Session& s);

}  // namespace kvd
