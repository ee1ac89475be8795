// @PAR$: the runtime's own command-line parameters, numbered from 1; 0 is the runtime's
// own file name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "lang/strings.h"

namespace kv {

// `arguments` are the parameters after the runtime's name. A number outside 0..count
// raises 208.
TextResult ParameterText(const std::vector<std::string>& arguments, const std::string& runtimePath, int32_t n);

}  // namespace kv
