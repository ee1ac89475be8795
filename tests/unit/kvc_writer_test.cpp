// kvcwrite's source form: each construct's stored bytes, the operator mark, source errors.
#include <gtest/gtest.h>

#include "core/tokens.h"
#include "kvc_test_support.h"

namespace kv::tools::test {

namespace {

// Every case is line 1 of a program whose line 2 is PROC GREET and line 3 defines SQ.
constexpr char kContext[] = "\nPROC GREET\nDEF SQ(1)@!(1)*@!(1)\n";

// Compiles the line in front of kContext and returns its stored bytes, with any compile error
// added as a test failure. A line that makes no record would give the record of PROC GREET
// instead, so notes and [bytes] lines need another check.
std::string FirstRecord(const std::string& line) {
  std::vector<std::string> records = Records(line + kContext);
  return records.empty() ? std::string("<none>") : records[0];
}

struct Case {
  // Source text as typed; the stored form beside it is a std::string because records can contain
  // zero bytes. Those cases pass an explicit length, as a plain literal would end at the first
  // zero.
  const char* source;
  std::string stored;
};

TEST(KvcWriter, TokenizesEachConstruct) {
  // Reading one case: "IF A%>1 : GREET 5" is stored as the mark \x15, \x81 for the single-line IF,
  // the condition, ":", then \xFF with line number 2 as two bytes, low byte first, and the
  // argument. Literals are split where the next character is a hex digit that the escape would
  // take in.
  const Case cases[] = {
      // the LET example: operator mark, "@" + code without "(", the rest as written
      {"LET N%=@LEN(\"abc\")+1", std::string("\x15\xCEN%=@\x96\"abc\")+1")},
      {"print @left$(\"abc\", 2)", "\xA2@7\"abc\", 2)"},
      {"PRINT \"a MOD b @LEN( %KEY\"", "\xA2\"a MOD b @LEN( %KEY\""},
      // system variables keep the prefix as written; hex, octal, base-2 literals stay
      {"PRINT %key, &KEY, $DRIVE, %INPUT, $INPUT", "\xA2%\x8E, &\x8E, $\x95, %\x82, $\x85"},
      {"PRINT $FF, %101, &17, A%, B$", "\xA2$FF, %101, &17, A%, B$"},
      {"LET A%=B% MOD 3 AND C% or D%", std::string("\x15\xCE" "A%=B% \x15M 3 \x15" "A C% \x15O D%")},
      {"PRINT MODE%, AND%, XOR_1, 2MOD", "\xA2MODE%, AND%, XOR_1, 2MOD"},
      {"IF A%>1", "\x15\x85" "A%>1"},
      {"IFNOT A%", "\x87" "A%"},
      {"IF A%>1 : GREET 5", std::string("\x15\x81" "A%>1:\xFF\x02\x00" "5", 11)},
      {"IFNOT A%: PRINT \"x:y\"", "\x82" "A%:\xA2\"x:y\""},
      {"IF (A%:1) : END", "\x81(A%:1):\x02"},
      {"WEND", "\x8A"},
      {"EndWhile", "\x8A"},
      {"GREET 1, \"a\"", std::string("\xFF\x02\x00" "1, \"a\"", 9)},
      {"call greet", std::string("\xFF\x02\x00", 3)},
      {"CALL \\x07\\x00 1", std::string("\xFF\x07\x00 1", 5)},
      {"PRINT @SQ(2)", std::string("\xA2@\x60\x03\x00" "2)", 7)},
      {"@SQ(2)", std::string("\x40@\x60\x03\x00" "2)", 7)},
      {"PRINT @$(1), @!(2)", "\xA2@$1), @!2)"},
      {"' a+b", "' a+b"},
      {"REM hello", "'hello"},
      {"", "\xFE"},
      {"  loop_1:  ", "\xFEloop_1:"},
      {"NOP any: text", "\xFE" "any: text"},
      {"DEF MB(1)!\"user32\",\"MessageBeep\"", "\x83    1)!\"user32\",\"MessageBeep\""},
      {"DIM% A%[10]", "\xC8" "A%[10]"},
      {"SETDIM$ A$[2]", "\xC7" "A$[2]"},
      // escapes: any byte, also in strings; a backslash pair stays a pair
      {"PRINT \"\\xFC\\\\n\\n\"", "\xA2\"\xFC\\\\n\\n\""},
      {"PRINT \\x20x", "\xA2 x"},
      {"PRINT \"\xC3\xA4\xE2\x82\xAC\"", "\xA2\"\xE4\x80\""},  // UTF-8 source becomes Windows-1252
      {"[raw] \\x05\\x01 x ", std::string("\x05\x01 x", 4)},
      {"[raw]", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstRecord(c.source), c.stored) << c.source;
}

TEST(KvcWriter, EveryNameOfTheTokenListCompilesToItsCode) {
  // Filled in by AllTokens together with the returned table, so names added to the table are
  // tested without a change here.
  int count = 0;
  const TokenName* tokens = AllTokens(&count);
  for (int i = 0; i < count; ++i) {
    const TokenName& t = tokens[i];
    std::string name(t.name), code(1, static_cast<char>(t.code));
    switch (t.kind) {
      // A keyword standing alone must compile to its single code byte, without a mark.
      case TokenKind::Command:
        // the single-line IF codes share their names with the block forms; DEF and PROC
        // need operands; the expression statement has no keyword
        if (name.empty() || t.code == 0x81 || t.code == 0x82 || t.code == 0x83 || t.code == 0x8F) break;
        // (no definitions may follow END)
        EXPECT_EQ(t.code == uint8_t(Cmd::kEND) ? Records(name)[0] : FirstRecord(name), code) << name;
        break;
      case TokenKind::Function:
        // The code replaces the name and its "(", so only the ")" remains of the empty brackets.
        EXPECT_EQ(FirstRecord("PRINT " + name + "()"), "\xA2@" + code + ")") << name;
        break;
      case TokenKind::SystemVariable:
        // The prefix character stays in front of the code, since the token name includes it.
        EXPECT_EQ(FirstRecord("PRINT " + name), "\xA2" + name.substr(0, 1) + code) << name;
        break;
    }
  }
}

// LATER and TWICE are used before the lines that define them, so names must be known before any
// call is stored.
TEST(KvcWriter, ProcAndDefLinesAndCallsBeforeTheirDefinition) {
  std::vector<std::string> records = Records("LATER 1\nLET X%=@TWICE(4)\nPROC LATER\nENDPROC\nDEF TWICE(1)@%(1)*2\n");
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0], std::string("\xFF\x03\x00" "1", 4));
  EXPECT_EQ(records[2], "\x8F");
  // The "*" in the body earns the mark. Four blanks follow the code, and the name TWICE is not
  // stored.
  EXPECT_EQ(records[4], "\x15\x83    1)@%1)*2");
}

TEST(KvcWriter, BytesLinesAndNotesMakeNoRecord) {
  CompiledSource c = CompileSource("# a note\nEND\n[bytes] \\x00AB\n");
  ASSERT_TRUE(c.errors.empty());
  // The note leaves no trace: what remains is the END record and the loose bytes.
  ASSERT_EQ(c.pieces.size(), 2u);
  EXPECT_TRUE(c.pieces[0].record);
  EXPECT_FALSE(c.pieces[1].record);
  // The length is given because the text starts with a zero byte.
  EXPECT_EQ(c.pieces[1].bytes, std::string("\0AB", 3));
}

// An operator between two operands sets the mark. A minus at the start or after a comma, semicolon
// or "(" is only a sign, and quoted text, comments and the "=" of an assignment do not count. In
// 2*-1 it is the "*" that marks the line. The sign in 1E-5 belongs to the number, but after $1E or
// X1E it is an operator.
TEST(KvcWriter, OperatorMarkRule) {
  const struct {
    const char* source;
    bool mark;
  } cases[] = {
      {"PRINT 5-3", true},
      {"PRINT A%-1", true},
      {"PRINT 2*-1", true},
      {"PRINT 1 MOD 2", true},
      {"IF A%=1", true},
      {"LET A%=B%+1", true},
      {"LET A%[I%+1]=0", true},
      {"PRINT $1E-5", true},  // hexadecimal 1E minus 5
      {"PRINT X1E-5", true},
      {"IF A% : PRINT 1+1", true},
      {"PRINT -5", false},
      {"PRINT 1,-2;-.5", false},
      {"PRINT (-1), @ABS(-3)", false},
      {"PRINT \"a+b=c\"", false},
      {"LET A%=B%", false},  // the assignment's "=" is no operator
      {"LET X!=1E-5", false},
      {"PRINT 1E+5", false},
      {"IF 1 : LET A%=2", false},
      {"' 1+2", false},
      {"NOP a-b:", false},
      {"DEF F16(2)*\"a.dll\",\"f\",\"%%\",\"%\"", false},
      {"[nomark] PRINT 1+2", false},
      {"[mark] PRINT 1", true},
      {"[MARK]", true},
  };
  for (const auto& c : cases) {
    std::string stored = FirstRecord(c.source);
    // The mark can only be the first stored byte. "[MARK]" alone makes a record of just that byte.
    EXPECT_EQ(!stored.empty() && stored[0] == '\x15', c.mark) << c.source;
  }
}

TEST(KvcWriter, ReportsSourceErrorsWithTheirLineNumbers) {
  const struct {
    const char* source;
    int line;
    const char* message;
  } cases[] = {
      {"PRINT 1\nFROB 2", 2, "unknown keyword \"FROB\""},
      {"PRINT @NOPE(1)", 1, "unknown function @NOPE"},
      {"PRINT @LEN \"x\"", 1, "\"(\" expected after @LEN"},
      {"PRINT %FOO", 1, "unknown system variable %FOO"},
      {"PRINT \"abc", 1, "string literal not closed"},
      {"PROC A\nPROC a", 2, "PROC \"a\" is defined twice"},
      {"PROC Print", 1, "PROC name \"Print\" is a keyword"},
      {"DEF LEN(1)1", 1, "DEF name \"LEN\" is a built-in function"},
      {"DEF 1(1)", 1, "DEF needs name(count)body"},
      {"CALL NOBODY", 1, "unknown procedure \"NOBODY\""},
      {"CALL 12", 1, "CALL needs a procedure name"},
      {"IF 1 : IF 2 : END", 1, "a single-line IF cannot hold another single-line IF"},
      {"\n\nPRINT \"\xFF\"", 3, "not valid UTF-8"},
      {"PRINT \"\xE2\x82\xAD\"", 1, "U+20AD has no Windows-1252 form"},
      {"[nope] END", 1, "unknown directive [nope]"},
      {"[mark] [raw] 1", 1, "[mark] goes before a statement"},
      {"A% = 1", 1, "unknown keyword \"A%\""},
      // the loader stops at END: a definition after it would be called as a line never loaded
      {"GREET\nEND\nPROC Greet\nENDPROC", 3, "PROC \"Greet\" comes after END in line 2"},
      {"PRINT @SQ(2)\n[mark] END\n\nDEF SQ(1)@!(1)*@!(1)", 4, "DEF \"SQ\" comes after END in line 2"},
  };
  for (const auto& c : cases) {
    CompiledSource compiled = CompileSource(c.source);
    // Exactly one error also means that a fault causes no follow-on messages: a call of a
    // procedure defined after END is reported once, at the definition. The ASSERT also guards the
    // index 0 below.
    ASSERT_EQ(compiled.errors.size(), 1u) << c.source;
    EXPECT_EQ(compiled.errors[0].line, c.line) << c.source;
    // Looks for a part of the message, so other text may surround it.
    EXPECT_NE(compiled.errors[0].message.find(c.message), std::string::npos) << compiled.errors[0].message;
  }
}

TEST(KvcWriter, LineLengthLimits) {
  std::string text(240, 'x');
  EXPECT_EQ(Records("PRINT \"" + text + "12345678901\"")[0].size(), 254u);
  CompiledSource tooLong = CompileSource("PRINT \"" + text + "123456789012\"");
  ASSERT_EQ(tooLong.errors.size(), 1u);
  EXPECT_NE(tooLong.errors[0].message.find("255 bytes stored (at most 254)"), std::string::npos);
  // the mark byte counts
  EXPECT_EQ(Records("PRINT 1+\"" + text + "12345678\"")[0].size(), 254u);
  EXPECT_FALSE(CompileSource("PRINT 1+\"" + text + "123456789\"").errors.empty());
  // a raw record holds up to 255 bytes, even though the loader rejects that length
  EXPECT_EQ(Records("[raw] " + std::string(255, 'r'))[0].size(), 255u);
  EXPECT_FALSE(CompileSource("[raw] " + std::string(256, 'r')).errors.empty());
  // a record of 255 bytes whose first byte is END's token is no line, so it ends nothing:
  // the reader goes on after it, and a definition after it is loaded like any other
  EXPECT_TRUE(CompileSource("[raw] \\x02" + std::string(254, 'r') + "\nPROC Greet\nENDPROC").errors.empty());
}

}  // namespace

}  // namespace kv::tools::test
