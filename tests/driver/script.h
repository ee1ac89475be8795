// Driver scripts: one statement per line, "name arg... key=value...". Arguments are bare
// words or "quoted texts" with the escapes \" \\ \n \r \t \xHH (a Windows-1252 byte);
// ${NAME} anywhere is replaced by a variable's value. Lines starting with # are comments.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace kvd {

using Variables = std::map<std::string, std::string>;

struct Statement {
  int line = 0;
  std::string name;
  std::vector<std::string> args;              // Windows-1252
  std::map<std::string, std::string> options;  // key=value
};

// Splits one script line (UTF-8) into a statement. Returns false with *error set when the
// line is malformed; a comment or blank line gives a statement with an empty name.
bool ParseLine(const std::string& utf8, const Variables& vars, Statement* out, std::string* error);

}  // namespace kvd
