#include "lang/command_line.h"

namespace kv {

namespace {

constexpr int kNoSuchParameter = 208;

}  // namespace

// A negative number names no parameter either and raises 208 as well.
TextResult ParameterText(const std::vector<std::string>& arguments, const std::string& runtimePath, int32_t n) {
  if (n == 0) return {KString(runtimePath)};
  if (n < 0 || static_cast<size_t>(n) > arguments.size()) return {{}, kNoSuchParameter};
  return {KString(arguments[static_cast<size_t>(n) - 1])};
}

}  // namespace kv
