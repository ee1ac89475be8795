/*
 * Chooses column widths for a result set and builds the text of its header, rule, row and file
 * cells. Execution::describe takes each width from DisplayWidth and binds a buffer of that width
 * plus one byte, so the width also limits how much of a value is fetched. Window and list lines
 * cut the width again to kMaxShownWidth, in cells and rule alike, which keeps them aligned. File
 * cells are neither cut nor padded.
 */
#include "db/odbc_format.h"

#include <algorithm>

namespace kv::db {

namespace {

// ODBC 2.x type codes.
enum SqlType : int {
  kLongVarChar = -1,
  kBinary = -2,
  kVarBinary = -3,
  kBigInt = -5,
  kTinyInt = -6,
  kBit = -7,
  kNumeric = 2,
  kDecimal = 3,
  kInteger = 4,
  kSmallInt = 5,
  kFloat = 6,
  kReal = 7,
  kDouble = 8,
  kDate = 9,
  kTime = 10,
  kTimestamp = 11,
};

// Computed in 64 bits: a huge column size gives the widest column, never a small one.
uint64_t WidthByType(int sqlType, uint64_t size) {
  const uint64_t limit = kMaxDisplayWidth;
  // Capped before the arithmetic below, so doubling or adding cannot wrap around.
  size = std::min(size, limit);
  switch (sqlType) {
    case kNumeric:
    // Room for sign and decimal point: DECIMAL(10,2) gives 12, the length of -12345678.90.
    case kDecimal: return size + 2;
    case kInteger: return 11;
    case kSmallInt: return 6;
    case kFloat:
    case kDouble: return 22;
    case kReal: return 13;
    case kDate: return 11;
    case kTime: return 8;
    case kTimestamp: return 23;
    case kBit: return 1;
    case kTinyInt: return 4;
    case kBigInt: return 20;
    case kBinary:
    // Two hexadecimal digits for each byte.
    case kVarBinary: return size * 2;
    case kLongVarChar: return 50;
    // Character types such as SQL_CHAR and SQL_VARCHAR land here.
    default: return size + 1;
  }
}

}  // namespace

int DisplayWidth(int sqlType, uint64_t columnSize, int nameLength) {
  // The column is at least as wide as its name. A negative length must become 0 first, as it would
  // turn into a huge unsigned number.
  uint64_t width = std::max<uint64_t>(WidthByType(sqlType, columnSize), nameLength > 0 ? nameLength : 0);
  return static_cast<int>(std::clamp<uint64_t>(width, 1, kMaxDisplayWidth));
}

void AppendShownCell(KString& line, std::string_view text, int width, std::string_view separator) {
  const size_t shown = static_cast<size_t>(std::clamp(width, 0, kMaxShownWidth));
  const std::string_view cell = text.substr(0, shown);
  line.append(cell);
  for (size_t i = cell.size(); i < shown && line.size() < KString::kMax; ++i) line.append(' ');
  line.append(separator);
}

void AppendRule(KString& line, int width) {
  // The extra dash stands under the separator that follows each cell.
  const int dashes = std::clamp(width, 0, kMaxShownWidth) + 1;
  for (int i = 0; i < dashes && line.size() < KString::kMax; ++i) line.append('-');
}

void AppendFileCell(std::string& line, std::string_view text, const OdbcSettings& settings) {
  line.append(settings.quote.view());
  line.append(text);
  line.append(settings.quote.view());
  line.append(settings.separator.view());
}

std::string_view DriverErrorText(std::string_view message) {
  // Drops the bracketed prefixes: "[A][B]no such table" gives "no such table".
  const size_t bracket = message.rfind(']');
  return bracket == std::string_view::npos ? message : message.substr(bracket + 1);
}

}  // namespace kv::db
