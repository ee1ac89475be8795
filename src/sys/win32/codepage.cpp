/*
 * Converts text between the ANSI and OEM code pages. Each function copies its input and overwrites
 * the copy byte for byte, so the length stays the same.
 */
#include <windows.h>

#include "sys/codepage.h"

namespace kv::sys {

KString AnsiToOemText(const KString& s) {
  KString out = s;
  CharToOemBuffA(s.data(), out.data(), static_cast<DWORD>(s.size()));
  return out;
}

KString OemToAnsiText(const KString& s) {
  KString out = s;
  OemToCharBuffA(s.data(), out.data(), static_cast<DWORD>(s.size()));
  return out;
}

}  // namespace kv::sys
