// ODBCEXECUTE against a driver manager of the test's own: it answers as each case says
// (columns, rows, return codes, lengths beyond the buffers it was given, buffers filled
// without a terminating zero) and counts the calls, so that what no real driver can be
// made to do is seen too. Under ASan every read past a buffer is an error.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "core/tokens.h"
#include "sys/odbc.h"
#include "temp_dir.h"
#include "test_host.h"

namespace kv {
namespace {

using namespace sys;

struct FakeColumn {
  std::string name;
  SqlSmallInt type;
  SqlULen size;
};

enum class RowCountAnswer { Rows, Fails, Untouched };

struct FakeDriver {
  SqlReturn execReturn = kSqlSuccess;
  std::vector<FakeColumn> columns;
  std::vector<std::vector<std::optional<std::string>>> rows;
  RowCountAnswer rowCountAnswer = RowCountAnswer::Rows;
  SqlLen rowCount = 0;
  std::string errorMessage = "[Fake][Treiber]Fehler im Satz";
  // Names, values and messages fill the whole buffer without a terminating zero, and the
  // lengths reported are far beyond it.
  bool overfill = false;

  int statements = 0, freedStatements = 0, commits = 0, describes = 0, disconnects = 0;
  // Connecting.
  bool loadable = true;
  SqlReturn connectReturn = kSqlSuccess;
  SqlUSmallInt completion = 0;
  int environments = 0, connections = 0, loads = 0;  // held: allocated minus freed
  struct Binding {
    char* buffer;
    SqlLen length;
    SqlLen* indicator;
  };
  std::vector<Binding> bound;
  size_t fetched = 0;
};

FakeDriver* fake = nullptr;

// Copies text into a buffer of `size` bytes as a driver should, or overfills it.
void Put(const std::string& text, char* buffer, size_t size) {
  if (size == 0) return;
  if (fake->overfill) {
    for (size_t i = 0; i < size; ++i) buffer[i] = text.empty() ? '?' : text[i % text.size()];
    return;
  }
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

SqlReturn AllocEnv(SqlHandle* env) {
  ++fake->environments;
  return *env = reinterpret_cast<SqlHandle>(1), kSqlSuccess;
}
SqlReturn AllocConnect(SqlHandle, SqlHandle* dbc) {
  ++fake->connections;
  return *dbc = reinterpret_cast<SqlHandle>(2), kSqlSuccess;
}
SqlReturn DriverConnect(SqlHandle, void*, const char*, SqlSmallInt, char*, SqlSmallInt, SqlSmallInt*,
                        SqlUSmallInt completion) {
  fake->completion = completion;
  return fake->connectReturn;
}
SqlReturn AllocStmt(SqlHandle, SqlHandle* stmt) {
  ++fake->statements;
  fake->bound.clear();
  fake->fetched = 0;
  return *stmt = reinterpret_cast<SqlHandle>(3), kSqlSuccess;
}
SqlReturn ExecDirect(SqlHandle, const char*, SqlInteger) { return fake->execReturn; }
SqlReturn NumResultCols(SqlHandle, SqlSmallInt* n) { return *n = static_cast<SqlSmallInt>(fake->columns.size()), 0; }
SqlReturn RowCount(SqlHandle, SqlLen* rows) {
  if (fake->rowCountAnswer == RowCountAnswer::Fails) return -1;
  if (fake->rowCountAnswer == RowCountAnswer::Rows) *rows = fake->rowCount;
  return kSqlSuccess;
}
SqlReturn Transact(SqlHandle, SqlHandle, SqlUSmallInt type) {
  if (type == kSqlCommit) ++fake->commits;
  return kSqlSuccess;
}
SqlReturn DescribeCol(SqlHandle, SqlUSmallInt column, char* name, SqlSmallInt nameMax, SqlSmallInt* nameLength,
                      SqlSmallInt* type, SqlULen* size, SqlSmallInt*, SqlSmallInt*) {
  ++fake->describes;
  const FakeColumn& c = fake->columns.at(column - 1u);
  Put(c.name, name, static_cast<size_t>(nameMax));
  *nameLength = fake->overfill ? 1000 : static_cast<SqlSmallInt>(c.name.size());
  *type = c.type;
  *size = c.size;
  return kSqlSuccess;
}
SqlReturn BindCol(SqlHandle, SqlUSmallInt column, SqlSmallInt, void* buffer, SqlLen length, SqlLen* indicator) {
  if (fake->bound.size() < column) fake->bound.resize(column);
  fake->bound[column - 1u] = {static_cast<char*>(buffer), length, indicator};
  return kSqlSuccess;
}
SqlReturn Fetch(SqlHandle) {
  if (fake->fetched >= fake->rows.size()) return kSqlNoData;
  const auto& row = fake->rows[fake->fetched++];
  for (size_t i = 0; i < fake->bound.size(); ++i) {
    const FakeDriver::Binding& b = fake->bound[i];
    const std::optional<std::string>& value = row.at(i);
    if (!value) {
      *b.indicator = kSqlNullData;
      continue;
    }
    Put(*value, b.buffer, static_cast<size_t>(b.length));
    *b.indicator = fake->overfill ? 100000 : static_cast<SqlLen>(value->size());
  }
  return kSqlSuccess;
}
SqlReturn FreeStmt(SqlHandle, SqlUSmallInt option) { return fake->freedStatements += option == kSqlDrop, 0; }
SqlReturn Error(SqlHandle, SqlHandle, SqlHandle, char* state, SqlInteger* native, char* message,
                SqlSmallInt messageMax, SqlSmallInt* length) {
  std::memcpy(state, "HY000", 6);
  *native = 1;
  Put(fake->errorMessage, message, static_cast<size_t>(messageMax));
  *length = fake->overfill ? 30000 : static_cast<SqlSmallInt>(fake->errorMessage.size());
  return kSqlSuccess;
}
SqlReturn Disconnect(SqlHandle) { return ++fake->disconnects, 0; }
SqlReturn FreeConnect(SqlHandle) { return --fake->connections, 0; }
SqlReturn FreeEnv(SqlHandle) { return --fake->environments, 0; }

const OdbcApi kFakeApi = {AllocEnv, AllocConnect, DriverConnect, AllocStmt, ExecDirect, NumResultCols,
                          RowCount, Transact,     DescribeCol,   BindCol,   Fetch,      FreeStmt,
                          Error,    Disconnect,   FreeConnect,   FreeEnv};

// The driver manager is the program itself, which unloading leaves in place.
bool FakeLoad(OdbcLibrary& library) {
  if (!fake->loadable) return false;
  ++fake->loads;
  library.module = dlopen(nullptr, RTLD_NOW);
  library.api = kFakeApi;
  return true;
}

class OdbcExecution : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = &driver;
    test::ResetHost();
    rt.odbc.load = FakeLoad;
    ASSERT_EQ(Connect("DSN=Fake;"), 1);
    // SQL.DAT goes to the current directory.
    home = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
  }
  void TearDown() override {
    db::OdbcRelease(rt.odbc);
    fake = nullptr;
    std::filesystem::current_path(home);
  }

  int Connect(const std::string& text) {
    rt.interp.args = KString("\"" + text + "\")");
    rt.functions[Code(Fn::kODBCCONNECT)](rt);
    return rt.result.integer;
  }
  void Execute(int mode) {
    rt.interp.args = KString("\"SELECT\"," + std::to_string(mode));
    rt.commands[Code(Cmd::kODBCEXECUTE)](rt);
  }
  std::vector<std::string> List() const {
    std::vector<std::string> entries;
    for (int i = 0; i < rt.list.count(); ++i) entries.push_back(rt.list.at(i).str());
    return entries;
  }
  static std::string ReadResultFile() {
    std::string bytes;
    if (FILE* f = std::fopen("SQL.DAT", "rb")) {
      for (int c; (c = std::fgetc(f)) != EOF;) bytes += static_cast<char>(c);
      std::fclose(f);
    }
    return bytes;
  }

  test::TempDir dir;
  std::filesystem::path home;
  FakeDriver driver;
  Runtime rt;
};

TEST_F(OdbcExecution, ListAndResultFileOfAWellBehavedDriver) {
  driver.columns = {{"NAME", 1, 10}, {"N", 4, 10}, {"TEXT", 12, 1000}};
  driver.rows = {{"Meyer", "42", std::string(300, 't')}, {std::nullopt, "-2147483648", ""}};
  Execute(1);
  // The third column is 1001 wide: shown 255 wide, it ends with the line.
  EXPECT_EQ(List(), (std::vector<std::string>{
                        "NAME       |N          |TEXT" + std::string(227, ' '),
                        std::string(255, '-'),
                        "Meyer      |42         |" + std::string(231, 't'),
                        "NULL       |-2147483648|" + std::string(231, ' '),
                    }));
  EXPECT_EQ(rt.odbc.rowCount, 2);
  EXPECT_EQ(driver.freedStatements, 1);
  EXPECT_EQ(driver.commits, 0);

  rt.interp.args = "\";'\"";
  rt.commands[Code(Cmd::kODBCSEPARATORS)](rt);
  Execute(2);
  EXPECT_EQ(ReadResultFile(), "'NAME';'N';'TEXT';\r\n'Meyer';'42';'" + std::string(300, 't') +
                                  "';\r\n'NULL';'-2147483648';'';\r\n");
  EXPECT_EQ(driver.freedStatements, 2);
}

// Names and values fill their whole buffers without a terminating zero, and the driver
// reports lengths far beyond them: what is shown stays within the buffers.
TEST_F(OdbcExecution, ADriverThatOverfillsItsBuffersIsReadOnlyWithinThem) {
  driver.overfill = true;
  driver.columns = {{"X", 4, 10}, {"N", 5, 5}};
  driver.rows = {{"v", "w"}};
  Execute(1);
  // The name buffer is 129 bytes; the integer column is as wide as its name then, its
  // value buffer one byte wider, the value cut to the width.
  ASSERT_EQ(rt.list.count(), 3);
  EXPECT_EQ(rt.list.at(0).str(), std::string(129, 'X') + "|" + std::string(125, 'N'));
  EXPECT_EQ(rt.list.at(2).str(), std::string(129, 'v') + "|" + std::string(125, 'w'));
  Execute(2);
  EXPECT_EQ(ReadResultFile(), std::string(129, 'X') + "|" + std::string(129, 'N') + "|\r\n" +
                                  std::string(130, 'v') + "|" + std::string(130, 'w') + "|\r\n");

  driver.execReturn = -1;
  driver.errorMessage = "]" + std::string(300, 'e');
  Execute(1);
  ASSERT_EQ(test::Host().boxes.size(), 1u);
  EXPECT_EQ(test::Host().boxes[0].caption, "ODBC-Fehler");
  EXPECT_EQ(test::Host().boxes[0].body, std::string(239, 'e'));
}

TEST_F(OdbcExecution, ReturnCodesAndRowCountsOfStatementsWithoutResultSet) {
  const struct {
    SqlReturn execReturn;
    RowCountAnswer answer;
    SqlLen rows;
    int rowCount;
    bool box;
  } cases[] = {
      {kSqlSuccess, RowCountAnswer::Rows, 3, 3, false},
      {kSqlSuccessWithInfo, RowCountAnswer::Rows, 0, 0, false},  // ran, with a warning
      {kSqlNoData, RowCountAnswer::Rows, 5, 0, false},           // an UPDATE that matched nothing
      {kSqlSuccess, RowCountAnswer::Fails, 7, 0, false},
      {kSqlSuccess, RowCountAnswer::Untouched, 7, 0, false},     // as psqlodbc after DROP TABLE
      {kSqlSuccess, RowCountAnswer::Rows, -1, 0, false},
      {-1, RowCountAnswer::Rows, 3, -1, true},
      {99, RowCountAnswer::Rows, 3, -1, true},                   // needs data: not executed
  };
  for (const auto& c : cases) {
    driver.commits = driver.freedStatements = 0;
    driver.execReturn = c.execReturn;
    driver.rowCountAnswer = c.answer;
    driver.rowCount = c.rows;
    test::ResetHost();
    rt.odbc.rowCount = 12345;
    Execute(1);
    SCOPED_TRACE("return " + std::to_string(c.execReturn) + ", rows " + std::to_string(c.rows));
    EXPECT_EQ(rt.odbc.rowCount, c.rowCount);
    // Every statement that ran is committed, whatever number of rows it changed.
    EXPECT_EQ(driver.commits, c.box ? 0 : 1);
    EXPECT_EQ(driver.freedStatements, 1);
    ASSERT_EQ(test::Host().boxes.size(), c.box ? 1u : 0u);
    if (c.box) EXPECT_EQ(test::Host().boxes[0].body, "Fehler im Satz");
  }
  EXPECT_EQ(rt.list.count(), 0);
}

TEST_F(OdbcExecution, OnlyTheFirst129ColumnsOfAWiderResultSet) {
  for (int i = 0; i < 300; ++i) driver.columns.push_back({"C", 1, 1});
  driver.rows = {std::vector<std::optional<std::string>>(300, std::string("z"))};
  Execute(2);
  std::string header, row;
  for (int i = 0; i < 129; ++i) header += "C|", row += "z|";
  EXPECT_EQ(ReadResultFile(), header + "\r\n" + row + "\r\n");
  EXPECT_EQ(driver.describes, 129);
  EXPECT_EQ(driver.bound.size(), 129u);
}

// A connect that fails gives back its handles and the driver manager; connecting while
// connected closes the first connection; only an empty string lets the driver prompt.
TEST_F(OdbcExecution, ConnectingHoldsOneConnectionAndAFailedOneNothing) {
  EXPECT_EQ(driver.completion, kSqlDriverComplete);
  EXPECT_EQ(Connect("DSN=Fake;"), 1);
  EXPECT_EQ(driver.disconnects, 1);
  EXPECT_EQ(driver.environments, 1);
  EXPECT_EQ(driver.connections, 1);
  EXPECT_EQ(driver.loads, 2);

  driver.connectReturn = -1;
  rt.odbc.rowCount = 7;
  EXPECT_EQ(Connect(""), 0);
  EXPECT_EQ(driver.completion, kSqlDriverPrompt);
  EXPECT_EQ(rt.odbc.rowCount, 0);
  EXPECT_FALSE(rt.odbc.connected);
  EXPECT_EQ(driver.environments, 0);
  EXPECT_EQ(driver.connections, 0);
  EXPECT_EQ(rt.odbc.library.module, nullptr);
  EXPECT_TRUE(test::Host().boxes.empty());

  driver.connectReturn = kSqlSuccessWithInfo;
  EXPECT_EQ(Connect("DSN=Fake;"), 1);
  driver.loadable = false;
  EXPECT_THROW(Connect("DSN=Fake;"), RunEnd);
  ASSERT_EQ(test::Host().boxes.size(), 1u);
  EXPECT_EQ(test::Host().boxes[0].caption, "Fehler bei der ODBC-Initialisierung!");
  EXPECT_FALSE(rt.odbc.connected);
  EXPECT_EQ(driver.environments, 0);
  EXPECT_EQ(driver.connections, 0);
}

TEST_F(OdbcExecution, WithoutConnectionExecuteAndDisconnectEndTheRun) {
  db::OdbcRelease(rt.odbc);
  EXPECT_EQ(driver.disconnects, 1);
  for (Cmd command : {Cmd::kODBCEXECUTE, Cmd::kODBCDISCONNECT}) {
    test::ResetHost();
    rt.interp.args = command == Cmd::kODBCEXECUTE ? "\"SELECT 1\",0" : "";
    EXPECT_THROW(rt.commands[Code(command)](rt), RunEnd);
    ASSERT_EQ(test::Host().boxes.size(), 1u);
    EXPECT_EQ(test::Host().boxes[0].caption, "ODBC ist nicht initialisiert!");
  }
  EXPECT_EQ(driver.statements, 0);
}

}  // namespace
}  // namespace kv
