// One source line → one stored line (or file bytes, or nothing).
//
//   (empty)                 no-op line 0xFE, so program lines keep the source numbering
//   'text  or  REM text     comment line 0x27 followed by the text as written
//   name:                   label: no-op line 0xFE followed by "name:"
//   NOP text                no-op line 0xFE followed by the text as written
//   @NAME(...)              expression statement 0x40 followed by the expression
//   IF cond  / IFNOT cond   block forms 0x85 / 0x87
//   IF cond : statement     single-line forms 0x81 / 0x82; the statement after ":" is
//                           stored as a line of its own (token and arguments)
//   PROC name               0x8F (the name is not stored)
//   name args / CALL name args   0xFF, the PROC line's number (16 bits, low byte first), args
//   CALL \xLL\xHH args      0xFF with a target line given as bytes (a line that is no PROC)
//   DEF name(count)body     0x83, four blanks the runtime skips, "count)body"
//   KEYWORD args            the command's token followed by the arguments
//   # text                  no line at all: a note for the reader of the source; the form
//                           "# kvcwrite OPTIONS" gives the writer's format options
//   [mark] / [nomark] statement   the operator mark forced on or off
//   [raw] text              a record holding exactly these bytes (0-255 of them, valid or not)
//   [bytes] text            these bytes written into the file as they are, no record
// Blanks and tabs around a line, after a keyword and around a single-line ":" are not
// stored; \x20 writes a blank there.
#pragma once
#include <string>
#include <string_view>

namespace kv::tools {

class ProgramNames;

struct CompiledLine {
  enum Kind { kNothing, kRecord, kFileBytes } kind = kNothing;
  std::string bytes;  // a record's stored line (mark byte included) or the file bytes
};

// `line` is Windows-1252 without its line end.
bool CompileLine(std::string_view line, const ProgramNames& names, CompiledLine* out, std::string* error);

// What a line declares, for the first pass: "PROC" or "DEF" and the name, else empty.
struct Declaration {
  std::string keyword;
  std::string name;
};
Declaration DeclarationOf(std::string_view line);
// Whether a line makes a record.
bool MakesRecord(std::string_view line);

}  // namespace kv::tools
