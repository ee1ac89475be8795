// A program file (standalone, or appended to an executable) → its source text.
//
// The text starts with notes: the writer options that rebuild the header
// ("# kvcwrite --format ..."), the scrambling in effect, where an appended program
// starts, and the loader's verdict when the runtime would reject the file. Then one source
// line per record, descrambled; PROC lines are named P<line> and definition lines FN<line>.
// The bytes after the END record, or after a record that ends early, follow as [bytes].
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "kvc/header_format.h"

namespace kv::tools {

struct ProgramFileParts {
  size_t headerOffset = 0;
  bool appended = false;
  Header header{};
  std::vector<std::string> records;  // descrambled, mark byte included
  std::string tail;                  // file bytes after the last record shown
};

// Finds the header (at offset 0, else through the offset at byte 128) and walks the
// records. False with *error when there is no program header.
bool SplitProgramFile(std::string_view file, ProgramFileParts* parts, std::string* error);

bool ReadProgramSource(std::string_view file, std::string* text, std::string* error);

}  // namespace kv::tools
