// How the ODBC statements lay out a result set: the display width of a column, the cells
// of a line in the window or the list buffer, the cells of a line of the result file,
// and the part of a driver's message that is shown.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/kstring.h"

namespace kv::db {

// The settings ODBCSEPARATORS and ODBCNULLTEXT change: a separator written after every
// cell and a quote around every cell of the result file (each none or one character),
// and the text shown for SQL NULL.
struct OdbcSettings {
  KString separator = "|";
  KString quote;
  KString nullText = "NULL";
};

// A column's width is at least 1 and at most 65,536 characters: its buffer (one more
// byte, for the terminating zero) stays within 2 to 65,537 bytes whatever size the driver
// reports.
constexpr int kMaxDisplayWidth = 65536;
// In the window and the list buffer a cell is never wider than a line.
constexpr int kMaxShownWidth = KString::kMax;

// The display width by ODBC 2.x SQL type and column size, widened to the name's length.
int DisplayWidth(int sqlType, uint64_t columnSize, int nameLength);

// One cell of a window or list line: the text padded with blanks or cut to the width
// (at most 255), then the separator. The line itself is cut at 255 characters.
void AppendShownCell(KString& line, std::string_view text, int width, std::string_view separator);
// One column of the rule line: width + 1 minus signs (the width at most 255).
void AppendRule(KString& line, int width);
// One cell of a result-file line: quote, text, quote, separator.
void AppendFileCell(std::string& line, std::string_view text, const OdbcSettings& settings);

// The part of a driver's message after its last "]" (the whole message without one).
std::string_view DriverErrorText(std::string_view message);

}  // namespace kv::db
