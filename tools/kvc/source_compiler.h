// A whole source text → the pieces of a program file, in two passes: the first numbers
// the program lines and collects the PROC and DEF names (so calls may come before the
// definition), the second compiles every line. The loader stops at the END record, so a
// PROC or DEF after it could never be reached and is an error.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kv::tools {

struct SourceError {
  int line;  // source line number, from 1
  std::string message;
};

struct ProgramPiece {
  bool record;        // a line record; otherwise bytes written into the file as they are
  std::string bytes;  // the stored line (mark byte included), or the file bytes
};

struct CompiledSource {
  std::vector<ProgramPiece> pieces;
  std::vector<std::string> formatOptions;  // the words of a "# kvcwrite ..." line
  int formatOptionsLine = 0;               // its source line, 0 when there is none
  std::vector<SourceError> errors;
};

// `text` is UTF-8; lines end with LF or CR LF.
CompiledSource CompileSource(std::string_view text);

}  // namespace kv::tools
