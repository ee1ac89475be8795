/*
 * Reports the Windows and system directories and the system's version word.
 */
#include <windows.h>

#include "sys/system_info.h"

namespace kv::sys {

namespace {

using DirectoryCall = UINT(WINAPI*)(LPSTR, UINT);

void Directory(DirectoryCall call, KString& out) {
  char path[MAX_PATH + 1];
  UINT n = call(path, sizeof path);
  // A failed call returns 0 and a buffer too small returns the size needed, so either one leaves
  // `out` empty.
  out.assign(path, n < sizeof path ? n : 0);
}

}  // namespace

void WindowsDirectory(KString& out) { Directory(GetWindowsDirectoryA, out); }
void SystemDirectory(KString& out) { Directory(GetSystemDirectoryA, out); }
uint32_t VersionWord() { return GetVersion(); }

}  // namespace kv::sys
