// PRINT # and INPUT #: the text channel of a file slot as the output of PRINT and the
// input of INPUT. Unlike the slot commands they leave the pending code as it is, so
// that a program can write %IORESULT to a file; a failure of their own replaces it.
#pragma once

namespace kv {

struct Runtime;

// The argument text begins with "#" (blanks before it aside): the statement names a file.
bool StartsWithFileNumber(const Runtime& rt);
// "#n, items": the items as PRINT writes them, each line ended by CR LF; written through
// to the file when the statement ends.
void PrintToFile(Runtime& rt);
// "#n, variable": the next line of the file into the variable. A line that cannot be
// read leaves the variable as it was.
void InputFromFile(Runtime& rt);

}  // namespace kv
