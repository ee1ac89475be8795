#include <windows.h>

#include "sys/environment.h"

namespace kv::sys {

// A value of 254 characters or fewer fits the buffer; for a longer one the call returns
// the size it would need, 256 or more.
bool EnvironmentValue(const char* name, KString& out) {
  char value[KString::kMax] = "";
  DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
  if (n == 0 || n >= sizeof value) {
    out.clear();
    return false;
  }
  out.assign(value, n);
  return true;
}

}  // namespace kv::sys
