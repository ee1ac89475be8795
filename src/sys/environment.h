// The process environment.
#pragma once
#include "core/kstring.h"

namespace kv::sys {

// The variable's value; false (and `out` empty) when it is not set or longer than 254
// characters.
bool EnvironmentValue(const char* name, KString& out);

}  // namespace kv::sys
