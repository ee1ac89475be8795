/*
 * Runs the verb through ShellExecuteA, which is looked up in shell32 on the first call.
 */
#include <windows.h>
#include <shellapi.h>

#include "sys/shell.h"
#include "sys/win32/late_bound.h"

namespace kv::sys {

uint32_t ShellExecuteFile(uintptr_t owner, const char* file, const char* verb, int showMode) {
  HINSTANCE result = KV_LATE_BOUND(kShell32, ShellExecuteA)(reinterpret_cast<HWND>(owner), verb, file, nullptr, nullptr, showMode);
  // The HINSTANCE is only a status number, not a module to free.
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(result));
}

}  // namespace kv::sys
