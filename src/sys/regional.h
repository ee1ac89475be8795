// The regional settings the runtime reads from the system: the "intl" section of the
// Windows profile (short-date layout) and the number separators. The native build has no
// such settings and answers with the defaults of a German installation.
#pragma once
#include "core/kstring.h"

namespace kv::sys {

// The entry `key` of the profile section "intl", or `fallback` when there is no such entry.
KString IntlProfileString(const char* key, const char* fallback);

struct NumberSeparators {
  char decimal = ',';
  char thousand = '.';  // 0: none
};

// The decimal and thousand separators of the user's regional settings.
NumberSeparators RegionalNumberSeparators();

}  // namespace kv::sys
