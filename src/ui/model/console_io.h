// The runtime's standard text output and input, bound to the console of the main window.
#pragma once
#include <string_view>

namespace kv {

struct Runtime;

// Writes bytes to the console, creating the main window first if needed.
void ConsoleWrite(Runtime& rt, std::string_view bytes);
// Writes and then processes pending window messages once, as the output file's flush does.
void ConsoleFlush(Runtime& rt, std::string_view bytes);
// Creates the main window if needed, blanks the grid and puts the cursor top left.
void ConsoleClear(Runtime& rt);
// Waits, processing messages, until the key buffer holds a key, and removes it.
int ConsoleReadKey(Runtime& rt);
// Reads a typed line with echo and backspace into buffer; returns the count of bytes
// stored, the ending 13 (followed by 10) or, after a wait command, 26 included.
int ConsoleReadLine(Runtime& rt, char* buffer, int capacity);

}  // namespace kv
