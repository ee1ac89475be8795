// Connecting to an ODBC data source and disconnecting, the output settings and the row
// count: @ODBCCONNECT, ODBCDISCONNECT, ODBCSEPARATORS, ODBCNULLTEXT and &ODBCROWS.
// ODBCEXECUTE is in odbc_execute.cpp.
#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "db/odbc_execute.h"
#include "db/odbc_state.h"
#include "lang/evaluator.h"
#include "lang/function_results.h"
#include "lang/functions.h"
#include "lang/system_variables.h"

namespace kv {

namespace {

constexpr int kNotConnected = 500;
constexpr int kNoDriverManager = 501;
constexpr int kConnectionOutput = 256;

// Allocates the handles and connects; false when any step fails.
bool Connect(db::OdbcState& odbc, const KString& text) {
  const sys::OdbcApi& api = odbc.library.api;
  if (!sys::SqlSucceeded(api.AllocEnv(&odbc.environment))) {
    odbc.environment = nullptr;
    return false;
  }
  if (!sys::SqlSucceeded(api.AllocConnect(odbc.environment, &odbc.connection))) {
    odbc.connection = nullptr;
    return false;
  }
  // Without a parent window the driver cannot ask for what an empty string leaves out.
  char completed[kConnectionOutput + 1] = {};
  sys::SqlSmallInt length = 0;
  const sys::SqlUSmallInt completion = text.empty() ? sys::kSqlDriverPrompt : sys::kSqlDriverComplete;
  return sys::SqlSucceeded(api.DriverConnect(odbc.connection, nullptr, text.c_str(),
                                             static_cast<sys::SqlSmallInt>(text.size()), completed,
                                             kConnectionOutput, &length, completion));
}

// @ODBCCONNECT(connection string): 1 when connected, else 0. A connection that is open
// is closed first, and a failed connect gives back all it took: handles and library.
void ConnectFunction(Runtime& rt) {
  const KString text = TextArgument(rt, ')');
  db::OdbcState& odbc = rt.odbc;
  odbc.rowCount = 0;
  db::OdbcRelease(odbc);
  if (!odbc.load(odbc.library)) {
    FatalError(rt, kNoDriverManager);
    return ReturnInteger(rt, 0);
  }
  odbc.connected = Connect(odbc, text);
  if (!odbc.connected) db::OdbcRelease(odbc);
  ReturnInteger(rt, odbc.connected ? 1 : 0);
}

void DisconnectStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (!rt.odbc.connected) {
    FatalError(rt, kNotConnected);
    return;
  }
  db::OdbcRelease(rt.odbc);
}

// ODBCSEPARATORS text: its first character separates the cells, its second quotes them
// in the result file; a missing character means none.
void SeparatorsStatement(Runtime& rt) {
  rt.interp.handled = true;
  const KString& text = ReadText(rt, ' ', kString);
  db::OdbcSettings& s = rt.odbc.settings;
  s.separator.assign(text.data(), text.size() >= 1 ? 1 : 0);
  s.quote.assign(text.data() + (text.size() >= 2 ? 1 : 0), text.size() >= 2 ? 1 : 0);
}

void NullTextStatement(Runtime& rt) {
  rt.interp.handled = true;
  rt.odbc.settings.nullText = ReadText(rt, ' ', kString);
}

void RowsVariable(Runtime& rt) { rt.result.integer = rt.result.integer2 = rt.odbc.rowCount; }

const CommandEntry kOdbcCommands[] = {
    {Code(Cmd::kODBCNULLTEXT), NullTextStatement},
    {Code(Cmd::kODBCSEPARATORS), SeparatorsStatement},
    {Code(Cmd::kODBCEXECUTE), db::OdbcExecuteStatement},
    {Code(Cmd::kODBCDISCONNECT), DisconnectStatement},
};

const FunctionEntry kOdbcFunctions[] = {
    {Code(Fn::kODBCCONNECT), ConnectFunction},
};

const SystemVariableEntry kOdbcSystemVariables[] = {
    {Code(Sys::kODBCROWS), RowsVariable},
};

}  // namespace

void RegisterOdbcCommands(CommandTable& table) { table.add(kOdbcCommands); }
void RegisterOdbcFunctions(FunctionTable& table) { table.add(kOdbcFunctions); }
void RegisterOdbcSystemVariables(SystemVariableTable& table) { table.add(kOdbcSystemVariables); }

}  // namespace kv
