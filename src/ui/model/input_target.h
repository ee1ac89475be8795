// Where INPUT stores what it read: the newest declared scalar of the name's kind.
#pragma once
#include "core/kstring.h"
#include "lang/variables.h"

namespace kv {

struct Runtime;

// The newest scalar of this upper-cased name ending in $, %, & or !; no cell when the name
// has another suffix or is not declared.
VariableCell InputTarget(Runtime& rt, const KString& name);
// Stores the line (a text as it is, numbers through the text-to-number conversions, the
// value read also when the line is not completely a number) and keeps the stored value
// for the INPUT system variable of the kind.
void StoreInputLine(Runtime& rt, const VariableCell& cell, const KString& line);

}  // namespace kv
