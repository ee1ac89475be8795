// kvcread: its source form, and write → read → write giving the same bytes, for written
// programs in every format, for damaged files, and for lines of arbitrary bytes.
#include <gtest/gtest.h>

#include <random>

#include "core/tokens.h"
#include "kvc/program_reader.h"
#include "kvc_test_support.h"

namespace kv::tools::test {

namespace {

std::string ReadBack(const std::string& data) {
  std::string text, error;
  EXPECT_TRUE(ReadProgramSource(data, &text, &error)) << error;
  return text;
}

// The reader's text written again with the options of its "# kvcwrite" line.
std::string Rewrite(const std::string& data) {
  std::string text = ReadBack(data);
  CompiledSource c = CompileSource(text);
  for (const SourceError& e : c.errors) ADD_FAILURE() << "line " << e.line << ": " << e.message << "\n" << text;
  return BuildProgramData(BuildHeader(Options(c.formatOptions)), c.pieces);
}

std::string DataOfRecords(const std::vector<std::string>& records, const std::vector<std::string>& format,
                          const std::string& tail = "") {
  std::vector<ProgramPiece> pieces;
  for (const std::string& r : records) pieces.push_back({true, r});
  if (!tail.empty()) pieces.push_back({false, tail});
  return BuildProgramData(BuildHeader(Options(format)), pieces);
}

const std::vector<std::vector<std::string>> kFormats = {
    {},
    {"--format", "5"},
    {"--format", "5", "--xor", "20"},
    {"--format", "6"},
    {"--format", "6", "--key", "00112233445566778899AA"},
    {"--format", "9"},
    {"--header", "4151575A2D4B454C564F5337" "000102030405060708090A0B0C0D0E0F10111213"},
};

TEST(KvcReader, ShowsTheSourceForm) {
  std::string source =
      "DECLARE N%\n"
      "IF N% MOD 2 = 0 : WORK \"x\", @TWICE(N%)\n"
      "WHILE N% < 3\n"
      "IF N%\n"
      "PRINT \"f\xC3\xBC" "nf\\n\", %KEY\n"
      "ELSE\n"
      "INC N%\n"
      "ENDIF\n"
      "WEND\n"
      "again:\n"
      "\n"
      "PROC WORK\n"
      "ENDPROC\n"
      "DEF TWICE(1)@%(1)*2\n"
      "[nomark] PRINT 1+1\n"
      "END\n"
      "[bytes] hi\\x00\n";
  EXPECT_EQ(ReadBack(ProgramData(source, {"--format", "5"})),
            "# kvcwrite --format 5 --key A5A500004B564300010203\n"
            "# lines XORed with 0xA5\n"
            "DECLARE N%\n"
            "IF N% MOD 2 = 0 : P12 \"x\", @FN14(N%)\n"
            "WHILE N% < 3\n"
            "  IF N%\n"
            "    PRINT \"f\xC3\xBC" "nf\\n\", %KEY\n"
            "  ELSE\n"
            "    INC N%\n"
            "  ENDIF\n"
            "ENDWHILE\n"
            "again:\n"
            "\n"
            "PROC P12\n"
            "ENDPROC\n"
            "DEF FN14(1)@%(1)*2\n"
            "[nomark] PRINT 1+1\n"
            "END\n"
            "[bytes] hi\\x00\n");
}

TEST(KvcReader, NotesAppendedProgramsAndFilesTheRuntimeRejects) {
  std::string exe(300, 'M');
  std::fill(exe.begin() + 128, exe.begin() + 132, '\0');
  std::string appended, error;
  ASSERT_TRUE(AppendToExecutable(exe, ProgramData("END\n", {"--format", "6"}), &appended, &error));
  std::string text = ReadBack(appended);
  EXPECT_NE(text.find("# appended to an executable, program data from offset 300"), std::string::npos) << text;
  EXPECT_NE(text.find("\nEND\n"), std::string::npos) << text;

  text = ReadBack(ProgramData("PRINT 1\n[raw]\nEND\n"));
  EXPECT_NE(text.find("# the runtime rejects this file: message 906 \"Programmdatei fehlerhaft!\""),
            std::string::npos)
      << text;

  EXPECT_FALSE(ReadProgramSource(exe, &text, &error));  // nothing appended
  EXPECT_FALSE(ReadProgramSource(" QWZ-KELVOS5", &text, &error));  // header cut short
}

TEST(KvcReader, WrittenProgramsRoundTripInEveryFormat) {
  for (const auto& format : kFormats) {
    std::string data = ProgramData(kSampleProgram, format);
    EXPECT_EQ(Rewrite(data), data) << (format.empty() ? "default" : format[1]);
  }
}

TEST(KvcReader, EveryNameOfTheTokenListReadsBack) {
  int count = 0;
  const TokenName* tokens = AllTokens(&count);
  std::string source;
  for (int i = 0; i < count; ++i) {
    const TokenName& t = tokens[i];
    std::string name(t.name);
    if (t.kind == TokenKind::Function) source += "PRINT " + name + "()\n";
    if (t.kind == TokenKind::SystemVariable) source += "PRINT " + name + "\n";
  }
  std::string text = ReadBack(ProgramData(source));
  EXPECT_EQ(text.substr(text.find("PRINT")), source);
}

TEST(KvcReader, DamagedAndForeignLinesRoundTrip) {
  const std::vector<std::string> records = {
      std::string(""),                           // length 0
      std::string("\x15"),                       // the mark alone
      std::string(255, 'L'),                     // too long for the loader
      std::string("\x05\x01\x00 1", 5),          // a token without handler
      std::string("\x15\x15\x02"),               // marked token 0x15
      std::string("\x83xyzw1)@%1)"),             // definition with other skipped bytes
      std::string("\xA2@\x60\x06\x00)", 6),      // call of that line, which is shown raw
      std::string("\xA2@\x61\x22\x00)", 6),      // another user code, index byte '"'
      std::string("\xFF\x04\x00" "1", 4),        // call of a line that is no PROC
      std::string("\xFF\x0B"),                   // call target cut short
      std::string("\xA2" "AND OR MOD", 11),      // the words as plain text
      std::string("\xA2\x15M3\x15X\x15", 7),     // pairs glued to a number, a pair without letter
      std::string("\xA2$DRIVE %FOO %\x8E" "X", 16),  // prefixes that would read as system variables
      std::string("\xA2\\\x01\\x41\\\\\\", 11),  // lone backslashes before escapes
      std::string("\xA2\"open", 6),              // unclosed string
      std::string("\xA2 lead and trail ", 17),
      std::string("\xA2x\\ "),                    // a lone backslash before the final blank
      std::string("\x27\\\\\\ "),                // a pair and a lone one before it
      std::string("\x81" "1", 2),                // single-line IF without ":"
      std::string("\x81" "1:\x81" "2:\x02", 7),  // nested single-line IF
      std::string("\x40" "5", 2),                // expression statement without "@"
      std::string("\xFE loop:", 7),              // label text with a blank
      std::string("\x27\t\x01 "),                // comment with control bytes
      std::string("\x8F" "x"),                   // PROC with extra bytes
      std::string("\x15\x84"),                   // marked ENDIF
      std::string("\xCE" "A%=\xA0\xAD\x81", 7),  // invisible and unassigned Windows-1252 bytes
      std::string("\x02"),
  };
  for (const auto& format : kFormats) {
    std::string data = DataOfRecords(records, format, std::string("\x0A\xFF tail  ", 9));
    EXPECT_EQ(Rewrite(data), data) << ReadBack(data);
  }
  // a record cut short in the middle of the file
  std::string truncated = ProgramData("PRINT 1\n") + std::string("\x20" "abc", 4);
  EXPECT_EQ(Rewrite(truncated), truncated);
}

// Lines of random bytes, biased toward the bytes the tokenizer treats specially.
TEST(KvcReader, RandomLinesRoundTrip) {
  std::mt19937 random(20240611);
  static constexpr char kSpecial[] = "@\"\\x$%&!:()[],;-+*=<>MODANR 1E.5_\x15\x60\x8E\xFC\x02\x00";
  const std::string special(kSpecial, sizeof kSpecial - 1);
  std::vector<std::string> records;
  for (int n = 0; n < 600; ++n) {
    std::string line;
    int length = static_cast<int>(random() % 40);
    for (int k = 0; k < length; ++k)
      line.push_back(random() % 3 ? special[random() % special.size()] : static_cast<char>(random() % 256));
    if (!line.empty() && line[0] == '\x02') line[0] = '\xA2';  // no END before the last line
    records.push_back(line);
  }
  for (const char* format : {"plain", "6"}) {
    std::string data = DataOfRecords(records, {"--format", format});
    EXPECT_EQ(Rewrite(data), data);
  }
}

}  // namespace

}  // namespace kv::tools::test
