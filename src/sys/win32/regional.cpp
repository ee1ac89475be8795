#include <windows.h>

#include "sys/regional.h"

namespace kv::sys {

KString IntlProfileString(const char* key, const char* fallback) {
  char text[KString::kMax + 1];
  DWORD n = GetProfileStringA("intl", key, fallback, text, sizeof text);
  return KString(std::string_view(text, n));
}

namespace {

// The first character of a locale entry; `fallback` when the entry cannot be read, 0 when
// it is empty (no thousand separator).
char LocaleCharacter(LCTYPE what, char fallback) {
  char text[8];
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, what, text, sizeof text) == 0) return fallback;
  return text[0];
}

}  // namespace

NumberSeparators RegionalNumberSeparators() {
  NumberSeparators s;
  s.decimal = LocaleCharacter(LOCALE_SDECIMAL, s.decimal);
  s.thousand = LocaleCharacter(LOCALE_STHOUSAND, s.thousand);
  return s;
}

}  // namespace kv::sys
