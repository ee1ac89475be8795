// The driver manager of kelvrun.exe: ODBC32.DLL.
#include <windows.h>

#include "sys/odbc.h"

namespace kv::sys {

void* OpenOdbcModule() { return reinterpret_cast<void*>(LoadLibraryA("ODBC32.DLL")); }

void* OdbcSymbol(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void CloseOdbcModule(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

}  // namespace kv::sys
