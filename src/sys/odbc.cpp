// Looking up the driver manager's entry points by name, the same for every platform.
#include "sys/odbc.h"

#include <cstring>

namespace kv::sys {

namespace {

// Looks up one entry point by name into its member of OdbcApi.
template <class Fn>
bool Find(void* module, const char* name, Fn& entry) {
  void* address = OdbcSymbol(module, name);
  if (!address) return false;
  // The address is copied bit by bit because object and function pointers have no portable
  // conversion; this requires equal sizes.
  static_assert(sizeof entry == sizeof address);
  std::memcpy(&entry, &address, sizeof entry);
  return true;
}

bool FindAll(void* module, OdbcApi& a) {
  // The chain stops at the first missing name and leaves later members null, so a partly filled
  // table must not be used.
  return Find(module, "SQLAllocEnv", a.AllocEnv) && Find(module, "SQLAllocConnect", a.AllocConnect) &&
         Find(module, "SQLDriverConnect", a.DriverConnect) && Find(module, "SQLAllocStmt", a.AllocStmt) &&
         Find(module, "SQLExecDirect", a.ExecDirect) && Find(module, "SQLNumResultCols", a.NumResultCols) &&
         Find(module, "SQLRowCount", a.RowCount) && Find(module, "SQLTransact", a.Transact) &&
         Find(module, "SQLDescribeCol", a.DescribeCol) && Find(module, "SQLBindCol", a.BindCol) &&
         Find(module, "SQLFetch", a.Fetch) && Find(module, "SQLFreeStmt", a.FreeStmt) &&
         Find(module, "SQLError", a.Error) && Find(module, "SQLDisconnect", a.Disconnect) &&
         Find(module, "SQLFreeConnect", a.FreeConnect) && Find(module, "SQLFreeEnv", a.FreeEnv);
}

}  // namespace

bool LoadOdbc(OdbcLibrary& library) {
  // Gives back a module already held, so a repeated load does not leak it; a failed load thus
  // leaves the library empty.
  UnloadOdbc(library);
  void* module = OpenOdbcModule();
  if (!module) return false;
  // Filled locally, so that the library changes only once every entry point is found.
  OdbcApi api{};
  if (!FindAll(module, api)) {
    CloseOdbcModule(module);
    return false;
  }
  library.module = module;
  library.api = api;
  return true;
}

void UnloadOdbc(OdbcLibrary& library) {
  if (!library.module) return;
  CloseOdbcModule(library.module);
  // The entry points lead into the closed module, so they are cleared with it.
  library = OdbcLibrary{};
}

}  // namespace kv::sys
