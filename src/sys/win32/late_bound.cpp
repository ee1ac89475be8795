#include "sys/win32/late_bound.h"

#include <cstdio>

namespace kv::sys {

FARPROC LateBoundFunction(const char* dll, const char* name) {
  // From the system directory only, never a DLL of that name beside the program.
  char path[MAX_PATH + 16];
  const UINT n = GetSystemDirectoryA(path, MAX_PATH);
  HMODULE module = nullptr;
  if (n > 0 && n < MAX_PATH) {
    std::snprintf(path + n, sizeof path - n, "\\%s", dll);
    module = LoadLibraryA(path);
  }
  FARPROC found = module ? GetProcAddress(module, name) : nullptr;
  if (!found) {
    char text[MAX_PATH + 64];
    std::snprintf(text, sizeof text, "Systembibliothek fehlt: %s, Funktion %s", dll, name);
    FatalAppExitA(0, text);
  }
  return found;
}

}  // namespace kv::sys
