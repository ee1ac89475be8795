// The string and conversion functions called through the evaluator.
#include "call_fixture.h"

namespace kv::test {

using StringFunctions = CallTest;

namespace {

// The callers close the call with their own ")", since At() already brings the opening one. A text
// result leaves the integer and real members at 0.
CallCase Text(std::string call, const char* expected) { return {std::move(call), Type::String, 0, 0, expected}; }
// The same value is expected as integer and as double, because an integer result also carries its
// float form. No text is given.
CallCase Number(std::string call, int32_t value) {
  return {std::move(call), Type::Integer, value, static_cast<double>(value), nullptr};
}

}  // namespace

// Positions count from 1, and a start just past the end gives an empty text. @CHR$ keeps the low
// byte: 321 - 256 = 65, "A". @REPLACE$ works from the right, so "aaa" becomes "ba" and not "ab".
// In the @TRIM$ case the program text holds a backslash and a letter; the literal is turned into
// tab and line feed before trimming.
TEST_F(StringFunctions, CuttingJoiningAndSearching) {
  Expect({
      Text(At(Fn::kMID_S) + "\"abc\", 4, 2)", ""),
      Text(At(Fn::kMID_S) + "\"abc\", 2, 10)", "bc"),
      Text(At(Fn::kLEFT_S) + "\"abc\", 4)", "abc"),
      Text(At(Fn::kRIGHT_S) + "\"abc\", 3)", "abc"),
      Text(At(Fn::kDEL_S) + "\"abc\", 2, 1)", "ac"),
      Text(At(Fn::kINS_S) + "\"X\", \"abc\", 10)", "abcX"),
      Text(At(Fn::kADD_S) + "\"ab\", \"cd\")", "abcd"),
      Number(At(Fn::kLEN) + "\"abc\")", 3),
      Number(At(Fn::kLEN) + "12.50)", 5),  // a number contributes its text
      Number(At(Fn::kINSTR) + "\"c\", \"abcabc\")", 3),
      Number(At(Fn::kINSTR) + "\"\", \"abc\")", 0),
      Number(At(Fn::kORD) + "\"\")", 0),
      Number(At(Fn::kORD) + "\"\xE4\")", 0xE4),
      Text(At(Fn::kCHR_S) + "321)", "A"),
      Text(At(Fn::kSPACE_S) + "3)", "   "),
      Text(At(Fn::kREPEAT_S) + "\"ab\", 3)", "ababab"),
      Text(At(Fn::kTRIM_S) + "\" \\ta \\n\")", "a"),
      Text(At(Fn::kUPPER_S) + "\"a\xE4\xDF\xFF\")", "A\xC4\xDF\xFF"),
      Text(At(Fn::kLOWER_S) + "\"A\xC4\")", "a\xE4"),
      Text(At(Fn::kSUBSTR_S) + "\"a,,c\", 2, \",\")", ""),
      Text(At(Fn::kSUBSTR_S) + "\"a,,c\", 3, \",\")", "c"),
      Text(At(Fn::kREPLACE_S) + "\"aaa\", \"aa\", \"b\")", "ba"),
      // Code pages 1252 and 850, as the Windows runtime converts under German settings.
      Text(At(Fn::kTOOEM_S) + "\"a\xC4\xD6\xDC\xE4\xF6\xFC\xDF\")", "a\x8E\x99\x9A\x84\x94\x81\xE1"),
      Text(At(Fn::kTOANSI_S) + "\"a\x8E\x99\x9A\x84\x94\x81\xE1\")", "a\xC4\xD6\xDC\xE4\xF6\xFC\xDF"),
      Text(At(Fn::kTOOEM_S) + "\"\x80\")", "?"),  // no euro sign in the OEM code page
  });
  // A string holds at most 255 characters, so the length is checked here instead of spelling out
  // the blanks. r() is the result of the Eval just before it.
  ASSERT_TRUE(Eval(At(Fn::kSPACE_S) + "300)", ' ', kAnyType, false));
  EXPECT_EQ(r().text().size(), 255);
}

// 204 reports a position or count out of range, 205 a field number below 1, and 216 an argument of
// the wrong type, with that argument's text as third member. @RIGHT$ rejects a count above the
// length, while @LEFT$ returns the whole text.
TEST_F(StringFunctions, Errors) {
  ExpectErrors({
      {At(Fn::kMID_S) + "\"abc\", 0, 1)", 204},
      {At(Fn::kRIGHT_S) + "\"abc\", 4)", 204},
      {At(Fn::kRIGHT_S) + "\"abc\", 0)", 204},
      {At(Fn::kDEL_S) + "\"abc\", 0, 1)", 204},
      {At(Fn::kINS_S) + "\"X\", \"abc\", 0)", 204},
      {At(Fn::kSUBSTR_S) + "\"a,b\", 0, \",\")", 205},
      {At(Fn::kREPLACE_S) + "\"abc\", 1, \"x\")", 216, "1"},  // mode 1 wants a string
      {At(Fn::kFORMAT_S) + "5, 1)", 216, "5"},
      {At(Fn::kCRYPT_S) + "7)", 216, "7"},
  });
}

// N% has to print without decimals and F! with six, so the type decides the form. @AND yields an
// integer: 12 and 10 share bit 8.
TEST_F(StringFunctions, StrWritesTheNumberTextOfTheSettings) {
  ASSERT_TRUE(Run(Cmd::kDECLARE, "N%, F!"));
  ASSERT_TRUE(Run(Cmd::kLET, "N% = 42"));
  ASSERT_TRUE(Run(Cmd::kLET, "F! = 0.125"));
  Expect({
      Text(At(Fn::kSTR_S) + "N%)", "42"),
      Text(At(Fn::kSTR_S) + "F!)", "0.125000"),
      Text(At(Fn::kSTR_S) + "2.5)", "2.500000"),
      Text(At(Fn::kSTR_S) + "7)", "7"),
      Text(At(Fn::kSTR_S) + At(Fn::kDIV) + "2, 3))", "0.666667"),
      Text(At(Fn::kSTR_S) + At(Fn::kAND) + "12, 10))", "8"),
  });
  // The settings are read at each call, so the cases above must run before this change. Width 5
  // pads on the left: "42" gets three blanks, "0.13" one, and "-0.13" fills it.
  rt->format.numberWidth = 5;
  rt->format.decimals = 2;
  Expect({
      Text(At(Fn::kSTR_S) + "N%)", "   42"),
      Text(At(Fn::kSTR_S) + "F!)", " 0.13"),  // a half rounds away from zero
      Text(At(Fn::kSTR_S) + "-0.125)", "-0.13"),
  });
}

// The native build answers with the settings of a German installation: decimal comma,
// thousand point.
TEST_F(StringFunctions, FormatUnderGermanSeparators) {
  // The pattern keeps "." for decimals and "," for thousands; just the output is German. Sections
  // stand for positive, negative and zero. A negative section replaces the minus sign, hence
  // "(1,50)", while the fallback to the first section brings it back.
  Expect({
      Text(At(Fn::kFORMAT_S) + "\"#,##0.00\", 1234567.891)", "1.234.567,89"),
      Text(At(Fn::kFORMAT_S) + "\"0\", 2.5)", "3"),
      Text(At(Fn::kFORMAT_S) + "\"0.00\", -0.125)", "-0,13"),
      Text(At(Fn::kFORMAT_S) + "\"0.00;(0.00);'null'\", 1.5)", "1,50"),
      Text(At(Fn::kFORMAT_S) + "\"0.00;(0.00);'null'\", -1.5)", "(1,50)"),
      Text(At(Fn::kFORMAT_S) + "\"0.00;(0.00);'null'\", 0)", "null"),
      Text(At(Fn::kFORMAT_S) + "\"0.00;;'null'\", -1.5)", "-1,50"),  // an empty section uses the first
      Text(At(Fn::kFORMAT_S) + "\"0.00E+00\", 1234.5)", "1,23E+03"),
      Text(At(Fn::kFORMAT_S) + "\"\", 0.5)", "0,5"),
  });
}

TEST_F(StringFunctions, CryptWithTheKeyOfSetKeyRestoresOnTheSecondPass) {
  // The checks below read the strings by slot number in order of declaration: 1 is A$, 2 is B$.
  ASSERT_TRUE(Run(Cmd::kDECLARE, "A$, B$"));
  ASSERT_TRUE(Run(Cmd::kLET, "A$ = " + At(Fn::kCRYPT_S) + "\"Hallo\")"));
  EXPECT_EQ(rt->variables.strings.value(1).str(), "Hallo");  // no key yet: unchanged
  ASSERT_TRUE(Run(Cmd::kSETKEY, "\"Schl\xFC" "ssel\""));
  ASSERT_TRUE(Run(Cmd::kLET, "A$ = " + At(Fn::kCRYPT_S) + "\"Hallo\")"));
  ASSERT_TRUE(Run(Cmd::kLET, "B$ = " + At(Fn::kCRYPT_S) + "A$)"));
  EXPECT_NE(rt->variables.strings.value(1).str(), "Hallo");
  EXPECT_EQ(rt->variables.strings.value(2).str(), "Hallo");
  EXPECT_EQ(Boxes(), 0) << LastBox();
}

}  // namespace kv::test
