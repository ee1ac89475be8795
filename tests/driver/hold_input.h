// Keys held down for a while: the `hold=MS` form of `key`.
#pragma once
#include <string>

#include "script.h"

namespace kvd {

// Presses each key of the statement, holds it for hold= milliseconds, releases it.
bool HoldKeys(const Statement& st, std::string* error);

}  // namespace kvd
