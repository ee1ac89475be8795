// Helpers for the program-file tool tests: compile source text, load data as the runtime does.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/loader.h"
#include "core/program.h"
#include "kvc/header_format.h"
#include "kvc/program_image.h"
#include "kvc/source_compiler.h"
#include "sys/file.h"

namespace kv::tools::test {

// A program touching every construct of the source form.
constexpr char kSampleProgram[] =
    "' sample: every construct\n"
    "DECLARE N%, A$, X!\n"
    "LET N%=@LEN(\"abc\")+1\n"
    "LET X!=1E-5\n"
    "PRINT \"Gr\xC3\xB6\xC3\x9F" "e: \", N%, %KEY, &KEY, $FF\n"
    "IF N% MOD 2 = 0 AND N%>1 : GREET \"x\", 2\n"
    "IF N% > 3\n"
    "  PRINT \"big\"\n"
    "ELSEIF N% = 2\n"
    "ELSE\n"
    "  PRINT \"small\", -5\n"
    "ENDIF\n"
    "WHILENOT N% = 0\n"
    "  DEC N%\n"
    "WEND\n"
    "loop:\n"
    "@SQUARE(3)\n"
    "\n"
    "CALL GREET 1\n"
    "DEF SQUARE(1)@!(1)*@!(1)\n"
    "PROC GREET\n"
    "  PARAMETERS A$, N%\n"
    "  PRINT A$ ; \"\\xFC\\\\x41\\n\"\n"
    "ENDPROC\n"
    "[nomark] PRINT 1+2\n"
    "[mark] PRINT 1\n"
    "END\n"
    "[bytes] data after the end \\x00\\xFF\n";

// The stored lines of a source that must compile without errors.
inline std::vector<std::string> Records(std::string_view source) {
  CompiledSource c = CompileSource(source);
  for (const SourceError& e : c.errors) ADD_FAILURE() << "line " << e.line << ": " << e.message;
  std::vector<std::string> records;
  for (const ProgramPiece& p : c.pieces)
    if (p.record) records.push_back(p.bytes);
  return records;
}

inline FormatOptions Options(const std::vector<std::string>& words) {
  FormatOptions o;
  std::string error;
  EXPECT_TRUE(ParseFormatOptions(words, &o, &error)) << error;
  return o;
}

// Program data as kvcwrite makes it.
inline std::string ProgramData(std::string_view source, const std::vector<std::string>& formatWords = {}) {
  CompiledSource c = CompileSource(source);
  for (const SourceError& e : c.errors) ADD_FAILURE() << "line " << e.line << ": " << e.message;
  return BuildProgramData(BuildHeader(Options(formatWords)), c.pieces);
}

inline LoadOutcome Load(std::string_view data, Program* program, uint64_t offset = 0) {
  sys::MemorySource source(reinterpret_cast<const uint8_t*>(data.data()), data.size());
  return ReadProgram(source, offset, *program);
}

}  // namespace kv::tools::test
