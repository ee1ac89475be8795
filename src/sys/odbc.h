// The ODBC driver manager behind the runtime's database connections: the sixteen entry
// points of the ODBC 2.x call-level interface that the ODBC statements use, looked up by
// name in the driver manager library when a program connects and given back when it
// disconnects. kelvrun.exe loads "ODBC32.DLL"; the POSIX build loads unixODBC's
// "libodbc.so.2" (the same interface, the same calls).
#pragma once
#include <cstdint>

namespace kv::sys {

#if defined(_WIN32)
#define KV_SQL_API __stdcall
#else
#define KV_SQL_API
#endif

using SqlHandle = void*;
using SqlReturn = int16_t;
using SqlSmallInt = int16_t;
using SqlUSmallInt = uint16_t;
using SqlInteger = int32_t;
// Lengths and sizes are as wide as a pointer (32 bits in kelvrun.exe, 64 in unixODBC on
// a 64-bit system).
using SqlLen = intptr_t;
using SqlULen = uintptr_t;

constexpr SqlReturn kSqlSuccess = 0;
constexpr SqlReturn kSqlSuccessWithInfo = 1;
constexpr SqlReturn kSqlNoData = 100;
constexpr SqlInteger kSqlNts = -3;
constexpr SqlLen kSqlNullData = -1;
constexpr SqlSmallInt kSqlCChar = 1;
constexpr SqlUSmallInt kSqlDrop = 1;
constexpr SqlUSmallInt kSqlCommit = 0;
constexpr SqlUSmallInt kSqlDriverComplete = 1;
constexpr SqlUSmallInt kSqlDriverPrompt = 2;

inline bool SqlSucceeded(SqlReturn rc) { return rc == kSqlSuccess || rc == kSqlSuccessWithInfo; }

struct OdbcApi {
  SqlReturn(KV_SQL_API* AllocEnv)(SqlHandle* env);
  SqlReturn(KV_SQL_API* AllocConnect)(SqlHandle env, SqlHandle* dbc);
  SqlReturn(KV_SQL_API* DriverConnect)(SqlHandle dbc, void* window, const char* in, SqlSmallInt inLength,
                                        char* out, SqlSmallInt outMax, SqlSmallInt* outLength,
                                        SqlUSmallInt completion);
  SqlReturn(KV_SQL_API* AllocStmt)(SqlHandle dbc, SqlHandle* stmt);
  SqlReturn(KV_SQL_API* ExecDirect)(SqlHandle stmt, const char* sql, SqlInteger length);
  SqlReturn(KV_SQL_API* NumResultCols)(SqlHandle stmt, SqlSmallInt* columns);
  SqlReturn(KV_SQL_API* RowCount)(SqlHandle stmt, SqlLen* rows);
  SqlReturn(KV_SQL_API* Transact)(SqlHandle env, SqlHandle dbc, SqlUSmallInt type);
  SqlReturn(KV_SQL_API* DescribeCol)(SqlHandle stmt, SqlUSmallInt column, char* name, SqlSmallInt nameMax,
                                      SqlSmallInt* nameLength, SqlSmallInt* type, SqlULen* size,
                                      SqlSmallInt* decimals, SqlSmallInt* nullable);
  SqlReturn(KV_SQL_API* BindCol)(SqlHandle stmt, SqlUSmallInt column, SqlSmallInt cType, void* buffer,
                                  SqlLen bufferLength, SqlLen* indicator);
  SqlReturn(KV_SQL_API* Fetch)(SqlHandle stmt);
  SqlReturn(KV_SQL_API* FreeStmt)(SqlHandle stmt, SqlUSmallInt option);
  SqlReturn(KV_SQL_API* Error)(SqlHandle env, SqlHandle dbc, SqlHandle stmt, char* state, SqlInteger* native,
                                char* message, SqlSmallInt messageMax, SqlSmallInt* messageLength);
  SqlReturn(KV_SQL_API* Disconnect)(SqlHandle dbc);
  SqlReturn(KV_SQL_API* FreeConnect)(SqlHandle dbc);
  SqlReturn(KV_SQL_API* FreeEnv)(SqlHandle env);
};

// The loaded driver manager; empty (module null) while none is loaded.
struct OdbcLibrary {
  void* module = nullptr;
  OdbcApi api{};
};

// Loads the driver manager and looks up every entry point; false, with nothing loaded,
// when the library cannot be loaded or an entry point is missing.
bool LoadOdbc(OdbcLibrary& library);
// Unloads it; nothing happens when none is loaded.
void UnloadOdbc(OdbcLibrary& library);

// The platform's side: the library, a symbol in it, giving it back.
void* OpenOdbcModule();
void* OdbcSymbol(void* module, const char* name);
void CloseOdbcModule(void* module);

}  // namespace kv::sys
