/*
 * Regional settings are fixed here: the caller's fallback and default-initialised separators.
 */
#include "sys/regional.h"

namespace kv::sys {

KString IntlProfileString(const char* key, const char* fallback) {
  (void)key;
  return KString(fallback);
}

NumberSeparators RegionalNumberSeparators() { return {}; }

}  // namespace kv::sys
