// The console host's standard output and standard error: the runtime's Windows-1252
// texts go out as UTF-8.
#pragma once
#include <string_view>

namespace kv::console {

// Console bytes to standard output. A carriage return is left out, as the console
// ignores it; every other byte goes out as its character.
void WriteOutput(std::string_view cp1252);
// A message box to standard error: its caption and its body, one line each. Standard
// output is flushed first, so that both streams keep their order on one terminal.
void WriteBox(std::string_view caption, std::string_view body);
void FlushOutput();
// Flushes standard output when it was last flushed a while ago and something waits:
// a pipe's reader sees a running program's output soon, and a program that prints
// much still writes it in large blocks.
void FlushOutputIfDue();

}  // namespace kv::console
