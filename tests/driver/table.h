// Tables of cases in a script: one body of statements run once for each row.
//
//   table NAME...        the names of the columns
//   row VALUE...         one row: a value for each name (at least one row)
//   STATEMENT...         the body
//   end
//
// The body runs once per row, in order, with ${NAME} set to the row's values; a row's
// values may use the variables known when the table starts. Tables do not nest.
#pragma once
#include <string>
#include <vector>

#include "script.h"

namespace kvd {

struct Table {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> rows;
  size_t bodyFirst = 0;  // index of the first line of the body
  size_t end = 0;        // index of the end line
};

// Reads the table whose "table" statement `head` stands at lines[first]. False with
// *error set (and *where the index of the line at fault) when it is malformed.
bool ReadTable(const std::vector<std::string>& lines, size_t first, const Statement& head, const Variables& vars,
               Table* table, size_t* where, std::string* error);

}  // namespace kvd
