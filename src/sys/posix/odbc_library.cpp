// The driver manager of the POSIX build: unixODBC.
#include <dlfcn.h>

#include "sys/odbc.h"

namespace kv::sys {

void* OpenOdbcModule() { return dlopen("libodbc.so.2", RTLD_NOW | RTLD_LOCAL); }

void* OdbcSymbol(void* module, const char* name) { return dlsym(module, name); }

void CloseOdbcModule(void* module) { dlclose(module); }

}  // namespace kv::sys
