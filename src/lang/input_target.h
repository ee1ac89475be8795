// The variable an INPUT statement reads into, from the console or from a file.
#pragma once
#include "core/kstring.h"
#include "lang/names.h"

namespace kv {

struct Runtime;

struct InputTarget {
  KString name;  // upper-cased, with its suffix
  VarKind kind = VarKind::None;
};

// The rest of the argument text is the variable's name: trimmed and upper-cased, its
// last character giving the kind ($ % & !). Fatal error 215 with the name when no
// variable of that kind and name is declared; false then.
bool ReadInputTarget(Runtime& rt, InputTarget& target);

// Stores a line in the newest variable of the target's name: a text as it is, numbers
// through the text-to-number conversions. The value is kept for %INPUT, &INPUT, !INPUT
// and $INPUT.
void StoreInputLine(Runtime& rt, const InputTarget& target, const KString& line);

}  // namespace kv
