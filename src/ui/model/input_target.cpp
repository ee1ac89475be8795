// The variable store is not part of the runtime yet: no program can declare a variable,
// so every INPUT target is undeclared.
#include "ui/model/input_target.h"

namespace kv {

bool InputVariableDeclared(Runtime&, InputKind, const KString&) { return false; }

void StoreInputLine(Runtime&, InputKind, const KString&, const KString&) {}

}  // namespace kv
