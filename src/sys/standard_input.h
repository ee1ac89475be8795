// Standard input for a host without a window, one byte at a time. A terminal is read
// byte by byte without its own echo, because the runtime's line editor echoes and edits.
#pragma once

namespace kv::sys {

inline constexpr int kInputEnd = -1;          // no more input
inline constexpr int kInputInterrupted = -2;  // a stop signal came while waiting

// The next byte of standard input (0-255), kInputEnd or kInputInterrupted.
int ReadInputByte();
// True when standard input is a terminal.
bool InputIsTerminal();
// Sets a Windows console to UTF-8 both ways, as the host writes and reads; elsewhere the
// terminal is taken to be UTF-8 already.
void UseUtf8Terminal();

}  // namespace kv::sys
