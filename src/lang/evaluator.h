// Reading operands from the argument text: evaluate one argument up to its delimiter.
#pragma once
#include <cstdint>

namespace kv {

struct Runtime;

// Evaluation modes.
enum Mode : int { kAnyType = 0, kString = 1, kNumeric = 2, kRawString = 9 };

// Cuts the next argument off the argument text, ended by `delimiter` (',', ')', ' ' for
// the rest of the line, 'p' for a list item, or any other character at depth 0), evaluates
// it and leaves the value in the result registers.
void Evaluate(Runtime& rt, char delimiter, int mode);

// Evaluates one numeric argument and returns its integer result.
int32_t ReadInt(Runtime& rt, char delimiter);

}  // namespace kv
