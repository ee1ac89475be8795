// The ODBC connection of a run: the loaded driver manager, the environment and connection
// handles, the output settings and the row count of the last execution. There is one
// connection at a time.
#pragma once
#include <cstdint>

#include "db/odbc_format.h"
#include "sys/odbc.h"

namespace kv {
struct Runtime;
}

namespace kv::db {

struct OdbcState {
  OdbcState() = default;
  OdbcState(const OdbcState&) = delete;
  OdbcState& operator=(const OdbcState&) = delete;
  ~OdbcState();

  sys::OdbcLibrary library;
  // How connecting loads the driver manager; tests put a driver manager of their own here.
  bool (*load)(sys::OdbcLibrary&) = sys::LoadOdbc;
  sys::SqlHandle environment = nullptr;
  sys::SqlHandle connection = nullptr;
  bool connected = false;
  OdbcSettings settings;
  // Rows fetched by the last query, rows affected by another statement, -1 after an error.
  int32_t rowCount = 0;
};

// Disconnects, frees the handles and unloads the driver manager, as far as any of them
// are held; afterwards the state is disconnected. Also part of the end of every run.
void OdbcRelease(OdbcState& odbc);

// Shows the driver's message for a failed call on `statement` (may be null) in a box
// titled "ODBC-Fehler"; the program continues.
void ShowOdbcError(Runtime& rt, sys::SqlHandle statement);

}  // namespace kv::db
