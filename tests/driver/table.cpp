/*
 * Finds the parts of a table in two passes over the script's lines. Row lines are parsed at once
 * into values; the body is then only searched, by first words, for the line that ends it. The
 * caller's index follows the line being looked at, so a failure can name it.
 */
#include "table.h"

namespace kvd {

namespace {

// The statement name a line starts with ("" for blank and comment lines), read without
// parsing the line: the body's variables are only known when a row runs.
std::string FirstWord(const std::string& line) {
  const char* blanks = " \t\r\n";
  size_t start = line.find_first_not_of(blanks);
  if (start == std::string::npos || line[start] == '#') return {};
  size_t end = line.find_first_of(blanks, start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

bool ReadTable(const std::vector<std::string>& lines, size_t first, const Statement& head, const Variables& vars,
               Table* table, size_t* where, std::string* error) {
  *where = first;
  if (head.args.empty() || !head.options.empty()) {
    *error = "table needs the names of its columns";
    return false;
  }
  table->names = head.args;
  table->rows.clear();
  size_t i = first + 1;
  for (; i < lines.size(); ++i) {
    *where = i;
    const std::string word = FirstWord(lines[i]);
    if (word.empty()) continue;
    if (word != "row") break;
    Statement st;
    if (!ParseLine(lines[i], vars, &st, error)) return false;
    // An unquoted a=b parses as an option and is refused here; as a value it must be written
    // "a=b".
    if (st.args.size() != table->names.size() || !st.options.empty()) {
      *error = "row needs " + std::to_string(table->names.size()) + " values";
      return false;
    }
    table->rows.push_back(st.args);
  }
  if (table->rows.empty()) {
    *error = "a table needs at least one row";
    return false;
  }
  // The body starts at the first word other than row. If that is already end, bodyFirst equals end
  // and the body is empty; if the lines have run out, the missing end is reported.
  table->bodyFirst = i;
  for (; i < lines.size(); ++i) {
    *where = i;
    const std::string word = FirstWord(lines[i]);
    if (word == "table" || word == "row") {
      *error = word == "row" ? "row after the body" : "a table inside a table";
      return false;
    }
    if (word == "end") {
      table->end = i;
      return true;
    }
  }
  *error = "table without end";
  return false;
}

}  // namespace kvd
