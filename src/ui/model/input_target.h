// Where INPUT stores what it read: the newest declared variable of the name's kind.
#pragma once
#include "core/kstring.h"

namespace kv {

struct Runtime;

enum class InputKind { Text, Integer, LongInteger, Real };

// Whether a variable of this upper-cased name is declared in the kind's table.
bool InputVariableDeclared(Runtime& rt, InputKind kind, const KString& name);
// Stores the line into that variable (numbers through the text-to-number conversions)
// and keeps the value for the INPUT system variables.
void StoreInputLine(Runtime& rt, InputKind kind, const KString& name, const KString& line);

}  // namespace kv
