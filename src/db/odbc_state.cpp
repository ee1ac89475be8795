/*
 * Tears down the ODBC connection of a run and shows driver errors in a message box, both through
 * the function table in the loaded library. The release leaves null handles and a cleared flag, so
 * a second one skips the disconnect and free calls.
 */
#include "db/odbc_state.h"

#include <cstring>
#include <string>

#include "core/host.h"
#include "core/messages.h"
#include "core/runtime.h"

namespace kv::db {

namespace {

constexpr int kOdbcErrorTitle = 503;
constexpr int kMessageBuffer = 240;

}  // namespace

OdbcState::~OdbcState() { OdbcRelease(*this); }

void OdbcRelease(OdbcState& odbc) {
  const sys::OdbcApi& api = odbc.library.api;
  if (odbc.connected) api.Disconnect(odbc.connection);
  // Tested apart from the flag: a failed connect can leave a handle without a connection. The
  // library goes last because these calls run through it.
  if (odbc.connection) api.FreeConnect(odbc.connection);
  if (odbc.environment) api.FreeEnv(odbc.environment);
  odbc.connected = false;
  odbc.connection = odbc.environment = nullptr;
  sys::UnloadOdbc(odbc.library);
}

void ShowOdbcError(Runtime& rt, sys::SqlHandle statement) {
  const OdbcState& odbc = rt.odbc;
  char state[8] = {};
  sys::SqlInteger native = 0;
  // One byte more than the driver is told of: the text ends within the buffer whatever
  // length the driver reports.
  char message[kMessageBuffer + 1] = {};
  sys::SqlSmallInt length = 0;
  const sys::SqlReturn rc = odbc.library.api.Error(odbc.environment, odbc.connection, statement, state, &native,
                                                   message, kMessageBuffer, &length);
  std::string text;
  // Without an error record the text stays empty, but the box still appears.
  if (sys::SqlSucceeded(rc)) text = DriverErrorText(std::string_view(message, strnlen(message, kMessageBuffer)));
  HostMessageBox(rt, {std::string(MessageText(kOdbcErrorTitle)), text, BoxIcon::Error, BoxButtons::Ok, true});
  HostRepaintMainWindow(rt);
}

}  // namespace kv::db
