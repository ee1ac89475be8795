// ODBCEXECUTE statement, output mode: executes one SQL statement and shows its result
// set in the main window (mode 0), appends it to the list buffer (mode 1) or writes it
// to the result file "SQL.DAT" (mode 2). A statement without result set reports the rows
// it affected. Any other mode counts the rows and shows nothing: the modes are exclusive,
// and a number that names none of them gets none of their outputs.
//
// Each execution owns its statement handle, its column table and the result file; they
// are given back when it ends, also when an error or a stop by the user ends the run.
#include "db/odbc_execute.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/messages.h"
#include "core/runtime.h"
#include "db/odbc_format.h"
#include "db/odbc_state.h"
#include "lang/evaluator.h"
#include "sys/random_file.h"
#include "ui/model/console_io.h"

namespace kv::db {

namespace {

constexpr int kNotConnected = 500;
constexpr int kRowsAffected = 504;
constexpr int kOperationDone = 505;
constexpr int kNoResultFile = 506;
constexpr int kResultTooLarge = 507;

enum OutputMode : int32_t { kWindow = 0, kList = 1, kResultFile = 2 };

// The column table has room for 129 columns; a wider result set shows its first 129.
constexpr int kMaxColumns = 129;
constexpr int kNameBuffer = 129;

struct Column {
  int width = 0;
  size_t offset = 0;  // of its buffer (width + 1 bytes) in the execution's block
  sys::SqlLen indicator = 0;
};

class Execution {
 public:
  Execution(Runtime& rt, int32_t mode) : rt_(rt), odbc_(rt.odbc), api_(rt.odbc.library.api), mode_(mode) {}
  ~Execution() { release(); }
  Execution(const Execution&) = delete;
  Execution& operator=(const Execution&) = delete;

  void run(const KString& sql);

 private:
  void affectedRows(sys::SqlLen n);
  void resultSet(int columnCount);
  void describe(int count);
  void fetchRows();
  std::string_view cellText(const Column& c) const;
  // A header, rule or row line into the window or the list buffer.
  void show(const KString& line, bool isRow);
  void print(std::string_view text);
  void release();

  Runtime& rt_;
  OdbcState& odbc_;
  const sys::OdbcApi& api_;
  const int32_t mode_;
  sys::SqlHandle statement_ = nullptr;
  Column columns_[kMaxColumns];
  int count_ = 0;
  std::vector<char> buffers_;
  sys::RandomFile file_;
  std::string fileLine_;
  KString line_;
  bool rowsWarned_ = false;
};

void Execution::run(const KString& sql) {
  if (!sys::SqlSucceeded(api_.AllocStmt(odbc_.connection, &statement_))) {
    statement_ = nullptr;
    ShowOdbcError(rt_, nullptr);
    odbc_.rowCount = -1;
    return;
  }
  // Success with information ran the statement (a warning, DROP TABLE IF EXISTS of a
  // missing table); no data is an UPDATE or DELETE that matched no row.
  const sys::SqlReturn rc = api_.ExecDirect(statement_, sql.c_str(), sys::kSqlNts);
  if (rc == sys::kSqlNoData) return affectedRows(0);
  if (!sys::SqlSucceeded(rc)) {
    ShowOdbcError(rt_, statement_);
    odbc_.rowCount = -1;
    return;
  }
  sys::SqlSmallInt columns = 0;
  if (!sys::SqlSucceeded(api_.NumResultCols(statement_, &columns))) columns = 0;
  if (columns > 0) return resultSet(columns);
  sys::SqlLen n = 0;  // a driver may leave it untouched (psqlodbc after DROP TABLE)
  if (!sys::SqlSucceeded(api_.RowCount(statement_, &n))) n = 0;
  affectedRows(n);
}

// Every statement without result set is committed, whatever number of rows it changed.
void Execution::affectedRows(sys::SqlLen n) {
  if (n > 0) {
    odbc_.rowCount = static_cast<int32_t>(std::min<sys::SqlLen>(n, INT32_MAX));
    if (mode_ == kWindow) {
      char number[16];
      std::snprintf(number, sizeof number, "%d", static_cast<int>(odbc_.rowCount));
      line_.assign(number);
      line_.append(MessageText(kRowsAffected));
      print(line_.view());
    }
  } else {
    odbc_.rowCount = 0;
    if (mode_ == kWindow) print(MessageText(kOperationDone));
  }
  api_.Transact(odbc_.environment, odbc_.connection, sys::kSqlCommit);
}

void Execution::resultSet(int columnCount) {
  if (mode_ == kResultFile && !file_.open("SQL.DAT", sys::OpenMode::CreateAlways)) {
    release();
    FatalError(rt_, kNoResultFile);
    return;
  }
  describe(std::min(columnCount, kMaxColumns));
  if (mode_ == kResultFile) {
    fileLine_.append("\r\n");
    file_.write(fileLine_.data(), fileLine_.size());
  } else {
    show(line_, false);
    line_.clear();
    for (int i = 0; i < count_; ++i) AppendRule(line_, columns_[i].width);
    show(line_, false);
  }
  fetchRows();
  if (mode_ == kWindow) print("");
}

// The header from the column descriptions, and a buffer bound to each column.
void Execution::describe(int count) {
  count_ = count;
  line_.clear();
  size_t total = 0;
  for (int i = 0; i < count_; ++i) {
    char name[kNameBuffer + 1] = {};
    sys::SqlSmallInt nameLength = 0, type = 0, decimals = 0, nullable = 0;
    sys::SqlULen size = 0;
    if (!sys::SqlSucceeded(api_.DescribeCol(statement_, static_cast<sys::SqlUSmallInt>(i + 1), name, kNameBuffer,
                                            &nameLength, &type, &size, &decimals, &nullable)))
      name[0] = 0, type = 0, size = 0;
    const std::string_view shownName(name, strnlen(name, kNameBuffer));
    Column& c = columns_[i];
    c.width = DisplayWidth(type, size, static_cast<int>(shownName.size()));
    c.offset = total;
    total += static_cast<size_t>(c.width) + 1;
    if (mode_ == kResultFile)
      AppendFileCell(fileLine_, shownName, odbc_.settings);
    else
      AppendShownCell(line_, shownName, c.width, odbc_.settings.separator.view());
  }
  buffers_.assign(total, 0);
  for (int i = 0; i < count_; ++i) {
    Column& c = columns_[i];
    api_.BindCol(statement_, static_cast<sys::SqlUSmallInt>(i + 1), sys::kSqlCChar, buffers_.data() + c.offset,
                 c.width + 1, &c.indicator);
  }
}

void Execution::fetchRows() {
  odbc_.rowCount = 0;
  while (sys::SqlSucceeded(api_.Fetch(statement_))) {
    if (odbc_.rowCount < INT32_MAX) ++odbc_.rowCount;
    if (mode_ == kResultFile) {
      fileLine_.clear();
      for (int i = 0; i < count_; ++i) AppendFileCell(fileLine_, cellText(columns_[i]), odbc_.settings);
      fileLine_.append("\r\n");
      file_.write(fileLine_.data(), fileLine_.size());
    } else {
      line_.clear();
      for (int i = 0; i < count_; ++i)
        AppendShownCell(line_, cellText(columns_[i]), columns_[i].width, odbc_.settings.separator.view());
      show(line_, true);
    }
  }
}

// The value as the driver left it, read only within its buffer: the indicator's length
// is not trusted.
std::string_view Execution::cellText(const Column& c) const {
  if (c.indicator == sys::kSqlNullData) return odbc_.settings.nullText.view();
  const char* text = buffers_.data() + c.offset;
  return std::string_view(text, strnlen(text, static_cast<size_t>(c.width) + 1));
}

// A full list buffer drops the line; it is reported for every header and rule line, for
// the rows once per execution.
void Execution::show(const KString& line, bool isRow) {
  if (mode_ == kWindow) return print(line.view());
  if (mode_ != kList || rt_.list.append(line.view())) return;
  if (isRow && rowsWarned_) return;
  rowsWarned_ = rowsWarned_ || isRow;
  Warning(rt_, kResultTooLarge);
}

void Execution::print(std::string_view text) {
  ConsoleWrite(rt_, text);
  ConsoleFlush(rt_, "\n");
}

// The statement goes before the buffers bound to it.
void Execution::release() {
  if (statement_) api_.FreeStmt(statement_, sys::kSqlDrop);
  statement_ = nullptr;
  file_.close();
}

}  // namespace

void OdbcExecuteStatement(Runtime& rt) {
  rt.interp.handled = true;
  const KString sql = ReadText(rt, ',', kString);
  const int32_t mode = ReadInt(rt, ' ');
  if (!rt.odbc.connected) {
    FatalError(rt, kNotConnected);
    return;
  }
  rt.odbc.rowCount = 0;
  Execution execution(rt, mode);
  execution.run(sql);
}

}  // namespace kv::db
