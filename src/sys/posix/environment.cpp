/*
 * Looks up one environment variable; an unset value, or one of KString::kMax characters or more,
 * clears the result and gives false.
 */
#include "sys/environment.h"

#include <cstdlib>
#include <cstring>

namespace kv::sys {

bool EnvironmentValue(const char* name, KString& out) {
  const char* value = std::getenv(name);
  const size_t n = value ? std::strlen(value) : 0;
  if (!value || n > KString::kMax - 1) {
    out.clear();
    return false;
  }
  out.assign(value, n);
  return true;
}

}  // namespace kv::sys
